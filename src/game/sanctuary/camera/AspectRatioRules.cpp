/*
 * Fits scales, positions and cameras to the aspect ratio of the screen. A shared base compares the
 * current aspect with the last one applied and calls SetProperty of the derived component when
 * they differ. Scale takes a matching rule, position blends between two ends, and the camera uses
 * one rule or a mix of two neighbours. The camera part works from a base pose that
 * SetupAspectRatio saves, and does nothing until that has been called.
 */
#include "game/sanctuary/camera/AspectRatioRules.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Rendering.h"
#include "game/app/GameContext.h"
#include "game/sanctuary/Sanctuary3DScreen.h"

namespace {

// The tolerance absorbs rounding: 1920 by 1080 is 1.778 and matches a 16:9 rule, while 16:10, at
// 1.6, does not.
bool IsScreenAspect(float aspect) {
    return std::abs(aspect - Rendering::ScreenSize().Aspect()) < 0.01f;
}

}  // namespace

// Gives 0 at 4:3 and 1 at 16:9. A 16:10 screen gives (1.6 - 1.333) / 0.444, or 0.6.
float ScreenWideness() {
    constexpr float Narrow = 4.0f / 3.0f, Wide = 16.0f / 9.0f;
    return Maths::InverseLerp(Narrow, Wide, Rendering::ScreenSize().Aspect());
}

void AspectRatioDependentProperty::Rule::Describe(Type<Rule>& type) {
    type.Required("width", &Rule::Width).Required("height", &Rule::Height);
}

bool AspectRatioDependentProperty::Rule::IsCurrentAspectRatio() const {
    return IsScreenAspect(Aspect());
}

void AspectRatioDependentProperty::OnUpdate() {
    // Polled at each update, but the property is set again only once the aspect has moved by 0.01
    // or more from the applied one.
    if (!IsScreenAspect(m_appliedAspect)) Apply();
}

void AspectRatioDependentProperty::Apply() {
    m_appliedAspect = Rendering::ScreenSize().Aspect();
    SetProperty();
}

VELMORA_TYPE(AspectRatioScalingComponent)

void AspectRatioScalingComponent::ScalingRule::Describe(Type<ScalingRule>& type) {
    type.Base<Rule>().Required("scale", &ScalingRule::Scale);
}

void AspectRatioScalingComponent::Describe(Type<AspectRatioScalingComponent>& type) {
    type.Optional("rules", &AspectRatioScalingComponent::m_rules)
        .Optional("defaultScale", &AspectRatioScalingComponent::m_defaultScale);
}

void AspectRatioScalingComponent::SetProperty() {
    // Starting from the default restores it when no rule matches any longer. If several match, the
    // last one wins.
    Vec3 scale = m_defaultScale;
    for (const ScalingRule& rule : m_rules) {
        if (rule.IsCurrentAspectRatio()) scale = rule.Scale;
    }
    Object().SetLocalScale(scale);
}

VELMORA_TYPE(AspectRatioPositionComponent)

void AspectRatioPositionComponent::Describe(Type<AspectRatioPositionComponent>& type) {
    type.Required("narrowPosition", &AspectRatioPositionComponent::m_narrowPosition)
        .Required("widePosition", &AspectRatioPositionComponent::m_widePosition);
}

void AspectRatioPositionComponent::SetProperty() {
    Object().SetLocalPosition(Maths::Lerp(m_narrowPosition, m_widePosition, ScreenWideness()));
}

VELMORA_TYPE(AspectRatioCameraComponent)

void AspectRatioCameraComponent::CameraRule::Describe(Type<CameraRule>& type) {
    type.Base<Rule>()
        .Optional("cameraForwardVectorOffset", &CameraRule::CameraForwardVectorOffset)
        .Optional("cameraFovOffset", &CameraRule::CameraFovOffset)
        .Optional("cameraFovOffsetProfile", &CameraRule::CameraFovOffsetProfile);
}

// Mixes just the three offsets; the width and height of the result keep their defaults.
AspectRatioCameraComponent::CameraRule AspectRatioCameraComponent::CameraRule::GetLerpedRule(const CameraRule& a,
                                                                                             const CameraRule& b,
                                                                                             float progress) {
    CameraRule mixed;
    for (const auto offset :
         {&CameraRule::CameraForwardVectorOffset, &CameraRule::CameraFovOffset, &CameraRule::CameraFovOffsetProfile}) {
        mixed.*offset = Maths::Lerp(a.*offset, b.*offset, progress);
    }
    return mixed;
}

void AspectRatioCameraComponent::Describe(Type<AspectRatioCameraComponent>& type) {
    type.Optional("rules", &AspectRatioCameraComponent::m_rules);
}

// Needs the 3D screen and its camera component to be in place already.
float AspectRatioCameraComponent::GetProfileFOV() {
    return GameContext::Instance()->Sanctuary3DScreen->CameraAspectRatioComponent()->ProfileFOV();
}

void AspectRatioCameraComponent::SetupAspectRatio(Handle<VirtualCamera> camera,
                                                  std::vector<Handle<VirtualCamera>> others) {
    // The base is read only from a camera not seen before. SetProperty moves that same camera, so
    // reading it again on a repeated call would take the shifted pose as the base and add the
    // offsets twice.
    if (camera != m_defaultSanctuaryCamera) {
        m_defaultSanctuaryCamera = camera;
        m_defaultCameraPos = camera->Object().Position();
        m_defaultCameraFOV = camera->FieldOfView();
    }
    m_otherSanctuaryCameras = std::move(others);
    // Called directly, so that the new cameras are set even if the aspect has not changed since
    // the last update.
    SetProperty();
    SetEnabled(true);
}

void AspectRatioCameraComponent::SetProperty() {
    if (!m_defaultSanctuaryCamera) return;
    m_activeRule = IdentifyCurrentRule();
    m_defaultSanctuaryCamera->Object().SetPosition(ActualCameraPos());
    m_defaultSanctuaryCamera->SetFieldOfView(ActualCameraFOV());
    // Has to come last, as it copies the pose and field of view set just above.
    UpdateVirtualCamerasToMatch();
}

// Prefers an exact match, then the closest rule, mixed with its nearer neighbour. With rules at
// 1.33, 1.78 and 2.17 and a screen at 1.9, 1.78 is closest and 2.17 the nearer neighbour, so the
// mix is 0.12 / 0.39, about 0.31 of the way to 2.17. Without rules all offsets keep their
// defaults.
AspectRatioCameraComponent::CameraRule AspectRatioCameraComponent::IdentifyCurrentRule() {
    if (m_rules.empty()) return {};
    // The steps below take neighbours in the list for neighbours in aspect, which holds only once
    // it is sorted.
    std::ranges::stable_sort(m_rules, {}, &CameraRule::Aspect);
    const auto exact = std::ranges::find_if(m_rules, &CameraRule::IsCurrentAspectRatio);
    if (exact != m_rules.end()) return *exact;

    const float aspect = Rendering::ScreenSize().Aspect();
    const auto distance = [aspect](const CameraRule& rule) { return std::abs(rule.Aspect() - aspect); };
    const auto closer = std::ranges::min_element(m_rules, {}, distance);
    // A rule at either end is used unmixed, which also keeps closer[-1] and closer[1] inside the
    // list.
    if (closer == m_rules.begin() || closer == m_rules.end() - 1) return *closer;

    const auto farther = distance(closer[1]) < distance(closer[-1]) ? closer + 1 : closer - 1;
    return CameraRule::GetLerpedRule(*closer, *farther,
                                     Maths::InverseLerp(closer->Aspect(), farther->Aspect(), aspect));
}

Vec3 AspectRatioCameraComponent::ActualCameraPos() const {
    if (!m_defaultSanctuaryCamera) return m_defaultCameraPos;
    // Added to the saved base and not to the current position, so repeated calls do not push the
    // camera further along.
    return m_defaultCameraPos + m_defaultSanctuaryCamera->Object().Forward() * m_activeRule.CameraForwardVectorOffset;
}

float AspectRatioCameraComponent::ActualCameraFOV() const {
    // A base of 40 with an offset of -35 would give 5 and is raised to 10.
    return std::clamp(m_defaultCameraFOV + m_activeRule.CameraFovOffset, 10.0f, 180.0f);
}

// Relies on the caller, SetProperty, having checked the default camera. Empty entries among the
// others are skipped.
void AspectRatioCameraComponent::UpdateVirtualCamerasToMatch() const {
    const SceneObject& model = m_defaultSanctuaryCamera->Object();
    for (const auto& camera : m_otherSanctuaryCameras) {
        if (!camera) continue;
        camera->Object().SetPosition(model.Position());
        camera->Object().SetRotation(model.Rotation());
        camera->Object().SetLocalScale(model.LocalScale());
        camera->SetFieldOfView(m_defaultSanctuaryCamera->FieldOfView());
    }
}
