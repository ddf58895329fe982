#pragma once

#include "engine/async/Routine.h"
#include "engine/base/Maths.h"
#include "engine/scene/Component.h"

class ContentSizeFitter;
class RectTransform;

/// Marks a gene that the player has never owned. The first time it is seen it reads "New", then shrinks to a dot; it
/// does that once until its owner resets it for another cat.
class NewGeneBadge : public Component {
public:
    static void Describe(Type<NewGeneBadge>& type);

    /// Nothing when it has played, or while it is out of sight.
    void PlayNewAnimation();
    /// Lets it play again.
    void ResetFlag() { m_alreadyPlayed = false; }
    void SetFlag(bool played) { m_alreadyPlayed = played; }
    bool AlreadyPlayed() const { return m_alreadyPlayed; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    static Routine Shrink(Handle<NewGeneBadge> badge);

    Handle<ContentSizeFitter> m_contentSizeFitter;
    Handle<RectTransform> m_rectTransform;
    Handle<SceneObject> m_text;
    bool m_playOnEnable = false;
    float m_waitToAnimate = 1;
    float m_animationResizeTime = 1;

    bool m_alreadyPlayed = false;
    /// The width it reads "New" at, remembered at its first shrink.
    Vec2 m_fullSize{0, 0};
    RoutineHandle m_shrinking;
};
