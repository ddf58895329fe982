#pragma once

#include "engine/scene/Component.h"

class ClipPlayer;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// One look of a tag chip: an object with its own label, which plays a clip when the chip changes to it.
class FrameTagState : public Component {
public:
    static void Describe(Type<FrameTagState>& type);

    /// An empty key leaves the label as it is. The first look that a chip is given plays no clip.
    void SetActive(bool active, const std::string& key);
    void SetAnimationEnabledState(bool enabled);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    Handle<ClipPlayer> m_animation;
    std::string m_changeStateAnimation;

    std::optional<bool> m_lastActive;
};
