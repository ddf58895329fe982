#pragma once

#include "engine/scene/Component.h"

class ClipPlayer;

/// Plays a camera's opening move. Only the first such camera to be enabled after start-up, or a reset, plays it.
class GameIntroCamAnimation : public Component {
public:
    static void Describe(Type<GameIntroCamAnimation>& type);
    static void ResetAnimations();

protected:
    void OnEnable() override;

private:
    /// The one on this object unless given.
    Handle<ClipPlayer> m_animation;
};
