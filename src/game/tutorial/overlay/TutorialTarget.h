#pragma once

#include <string>

#include "engine/base/Enum.h"
#include "engine/canvas/controls/Button.h"
#include "engine/scene/Component.h"

namespace Ombrel::Tutorial {

enum class TargetShape { Box = 0, Circle = 1, Box2 = 2 };
VELMORA_ENUM(TargetShape, Box, Circle, Box2)

enum class HighlightOrientation { Above = 0, Below = 1, Left = 2, Right = 3 };
VELMORA_ENUM(HighlightOrientation, Above, Below, Left, Right)

/// Marks an element that tutorials may point at. While enabled it is registered under its tag: alone, or in the tag's
/// list of repeated elements in the order they were enabled.
class TutorialTarget : public Component {
public:
    static void Describe(Type<TutorialTarget>& type);

    /// An index below 0 asks for the single target, 0 or more for that element of the list. Logs a miss unless
    /// `isNullOk`.
    static Handle<TutorialTarget> GetTarget(const std::string& targetId, int targetIndex, bool isNullOk);

    const std::string& Tag() const { return m_targetTag; }
    TargetShape Shape() const { return m_shape; }
    bool HandlesInput(const SceneObject& handler) const { return &handler == &Object(); }
    /// When it was last enabled, in real seconds since start-up.
    double EnabledAt() const { return m_enabledAt; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_targetTag;
    bool m_isArrayElement = false;
    TargetShape m_shape = TargetShape::Box;
    double m_enabledAt = 0;
};

/// Marks a target that stands in the world rather than on the interface: the overlay follows it where the main camera
/// shows it.
class WorldSpaceTutorialTarget : public Component {
public:
    static void Describe(Type<WorldSpaceTutorialTarget>& /*type*/) {}
};

/// Raises its word for waiting tutorial steps whenever its button is tapped.
class TutorialTrigger : public Component {
public:
    static void Describe(Type<TutorialTrigger>& type);
    void Trigger();

protected:
    void OnCreate() override;

private:
    Handle<Button> m_button;
    std::string m_triggerWord;
};

}  // namespace Ombrel::Tutorial
