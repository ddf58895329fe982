#pragma once

#include "engine/render/effects/PostProcessProfile.h"
#include "engine/scene/Component.h"

/// Offers a profile to every camera whose `PostProcessLayer` includes this object's layer, wherever that camera is. For
/// each effect, the volume of the highest priority that has it wins.
class PostProcessVolume : public Component {
public:
    static void Describe(Type<PostProcessVolume>& type);

    const std::shared_ptr<PostProcessProfile>& Profile() const { return m_profile; }
    void SetProfile(std::shared_ptr<PostProcessProfile> profile) { m_profile = std::move(profile); }
    float Priority() const { return m_priority; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<PostProcessProfile> m_profile;
    float m_priority = 0;
};
