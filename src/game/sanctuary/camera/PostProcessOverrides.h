#pragma once

// Post-processing that follows the graphics quality. A `QualityName` is that of an engine level (`Quality::Levels`).

#include <map>

#include "engine/render/effects/PostProcessLayer.h"
#include "lib/core/Singleton.h"

class GlobalPostProcessCameraHandler;
class PostProcessVolume;

/// Gives the global volume the profile of the current quality, and every registered camera its antialiasing.
class GlobalPostProcessOverride : public Ombrel::Core::SceneSingleton<GlobalPostProcessOverride> {
public:
    struct PostProcessQuality {
        static void Describe(Type<PostProcessQuality>& type);

        std::string QualityName;
        std::shared_ptr<PostProcessProfile> Profile;
        Antialiasing AntialiasingMethod = Antialiasing::None;
    };

    static void Describe(Type<GlobalPostProcessOverride>& type);

    void RegisterCamera(Handle<GlobalPostProcessCameraHandler> handler);
    void UnregisterCamera(const Handle<GlobalPostProcessCameraHandler>& handler);
    /// A quality without an entry clears the profile, and leaves the cameras as they are.
    void Refresh();

protected:
    void OnFirstFrame() override;

private:
    void UpdateCamera(const GlobalPostProcessCameraHandler& handler) const;

    std::vector<PostProcessQuality> m_profileOverrides;
    Handle<PostProcessVolume> m_postProcessVolume;

    std::vector<Handle<GlobalPostProcessCameraHandler>> m_registeredCameras;
    std::optional<PostProcessQuality> m_activeQuality;
};

/// Has the `GlobalPostProcessOverride` choose the antialiasing of the camera on its object.
class GlobalPostProcessCameraHandler : public Component {
public:
    static void Describe(Type<GlobalPostProcessCameraHandler>& type);

    Handle<PostProcessLayer> Layer() const { return GetComponent<PostProcessLayer>(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// Gives the virtual camera on its object the profile for the current quality, whenever it is enabled.
class VirtualCameraPostProcessOverride : public Component {
public:
    static void Describe(Type<VirtualCameraPostProcessOverride>& type);

    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    /// By quality name.
    std::map<std::string, std::shared_ptr<PostProcessProfile>> m_profileOverrides;
    std::shared_ptr<PostProcessProfile> m_defaultProfile;
};
