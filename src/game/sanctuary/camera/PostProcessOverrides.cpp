/*
 * The current quality's name selects an authored entry, from which volumes, cameras and virtual
 * cameras take their settings. The global override refreshes on its first frame and on each
 * quality change, and passes the antialiasing on to the cameras whose handlers have registered.
 * Handlers register on creation and unregister on destruction. The override for a virtual camera
 * works alone, looking up its own profile when enabled.
 */
#include "game/sanctuary/camera/PostProcessOverrides.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Quality.h"
#include "engine/render/effects/PostProcessVolume.h"
#include "lib/content/quality/DeviceQualityManager.h"

VELMORA_TYPE(GlobalPostProcessOverride)

void GlobalPostProcessOverride::PostProcessQuality::Describe(Type<PostProcessQuality>& type) {
    type.Required("qualityName", &PostProcessQuality::QualityName)
        .Optional("profile", &PostProcessQuality::Profile)
        .Optional("antialiasingMethod", &PostProcessQuality::AntialiasingMethod);
}

void GlobalPostProcessOverride::Describe(Type<GlobalPostProcessOverride>& type) {
    type.Optional("profileOverrides", &GlobalPostProcessOverride::m_profileOverrides)
        .Required("postProcessVolume", &GlobalPostProcessOverride::m_postProcessVolume);
}

void GlobalPostProcessOverride::OnFirstFrame() {
    using Ombrel::DeviceQualities::DeviceQualityManager;
    DeviceQualityManager::Instance()->OnQualityChanged.Subscribe(this, &GlobalPostProcessOverride::Refresh);
    Refresh();
}

void GlobalPostProcessOverride::RegisterCamera(Handle<GlobalPostProcessCameraHandler> handler) {
    // A handler that registers before the first refresh gets nothing yet, as no quality is active.
    // `Refresh` reaches it later through the list.
    UpdateCamera(*handler);
    m_registeredCameras.push_back(std::move(handler));
}

void GlobalPostProcessOverride::UnregisterCamera(const Handle<GlobalPostProcessCameraHandler>& handler) {
    std::erase(m_registeredCameras, handler);
}

void GlobalPostProcessOverride::Refresh() {
    const auto match = std::ranges::find(m_profileOverrides, Quality::Current().name, &PostProcessQuality::QualityName);
    if (match == m_profileOverrides.end()) return m_postProcessVolume->SetProfile(nullptr);

    m_postProcessVolume->SetProfile(match->Profile);
    // This has to be set before the loop, since `UpdateCamera` reads it. The copy is kept for
    // cameras that register later, and a quality without an entry leaves it at the last one that
    // matched.
    m_activeQuality = *match;
    for (const auto& handler : m_registeredCameras) UpdateCamera(*handler);
}

void GlobalPostProcessOverride::UpdateCamera(const GlobalPostProcessCameraHandler& handler) const {
    if (!m_activeQuality) return;
    handler.Layer()->SetAntialiasingMode(m_activeQuality->AntialiasingMethod);
    if (m_activeQuality->AntialiasingMethod == Antialiasing::FastApproximate) handler.Layer()->SetFastMode(true);
}

VELMORA_TYPE(GlobalPostProcessCameraHandler)

void GlobalPostProcessCameraHandler::Describe(Type<GlobalPostProcessCameraHandler>& type) {
    type.Needs<PostProcessLayer>();
}

void GlobalPostProcessCameraHandler::OnCreate() {
    GlobalPostProcessOverride::Instance()->RegisterCamera(this);
}

void GlobalPostProcessCameraHandler::OnDestroy() {
    // When a scene is torn down the override may be destroyed before its handlers, so its
    // existence is checked first.
    if (GlobalPostProcessOverride::Exists()) GlobalPostProcessOverride::Instance()->UnregisterCamera(this);
}

VELMORA_TYPE(VirtualCameraPostProcessOverride)

void VirtualCameraPostProcessOverride::Describe(Type<VirtualCameraPostProcessOverride>& type) {
    type.Needs<VirtualCamera>()
        .Optional("profileOverrides", &VirtualCameraPostProcessOverride::m_profileOverrides)
        .Optional("defaultProfile", &VirtualCameraPostProcessOverride::m_defaultProfile);
}

void VirtualCameraPostProcessOverride::Refresh() {
    const auto match = m_profileOverrides.find(std::string(Quality::Current().name));
    // A quality without an entry falls back to the default profile here, where the global override
    // would clear its own.
    GetComponent<VirtualCamera>()->SetProfile(match != m_profileOverrides.end() ? match->second : m_defaultProfile);
}
