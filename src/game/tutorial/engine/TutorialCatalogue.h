#pragma once

#include "game/tutorial/engine/TutorialEngine.h"

// The general steps and conditions that tutorial content combines with the game's own.

namespace Ombrel::Tutorial {

/// An author's note in a step list.
class CommentAction : public AInstantAction {
public:
    static void Describe(Type<CommentAction>& type);

protected:
    void PerformInstant() override {}

private:
    std::string m_comment;
};

class DebugLogAction : public AInstantAction {
public:
    static void Describe(Type<DebugLogAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_messageToLog;
};

class CompleteTutorialAction : public AInstantAction {
public:
    static void Describe(Type<CompleteTutorialAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_tutorialId;
};

/// Resetting the running tutorial itself ends it.
class ResetTutorialAction : public AInstantAction {
public:
    static void Describe(Type<ResetTutorialAction>& type);

protected:
    void PerformInstant() override;

private:
    std::string m_tutorialId;
};

class TutorialBulkSaveAction : public AInstantAction {
public:
    static void Describe(Type<TutorialBulkSaveAction>& type);

protected:
    void PerformInstant() override;

private:
    bool m_isBegin = true;
};

/// Ends in the first test in which the condition holds, without waiting when it holds at once.
class WaitForConditionAction : public ACoroutineAction {
public:
    static void Describe(Type<WaitForConditionAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    std::shared_ptr<ATutorialCondition> m_condition;
};

class WaitForFramesAction : public ACoroutineAction {
public:
    static void Describe(Type<WaitForFramesAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    int m_frames = 1;
};

class WaitForSecondsAction : public ACoroutineAction {
public:
    static void Describe(Type<WaitForSecondsAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    float m_duration = 0;
    bool m_realtime = true;
};

/// Ends at once, at the end of the frame in which it starts, or in the next frame.
class SimpleCoroutineAction : public ACoroutineAction {
public:
    enum class CoroutineTypes { None = 0, WaitForEndOfFrame = 1, WaitForNextFrame = 2 };

    static void Describe(Type<SimpleCoroutineAction>& type);

protected:
    Routine PerformRoutine() override;

private:
    CoroutineTypes m_type = CoroutineTypes::None;
};
VELMORA_ENUM(SimpleCoroutineAction::CoroutineTypes, None, WaitForEndOfFrame, WaitForNextFrame)

class CommentCondition : public ATutorialCondition {
public:
    static void Describe(Type<CommentCondition>& type);
    bool IsConditionMet() const override { return true; }

private:
    std::string m_comment;
};

class InvertCondition : public ATutorialCondition {
public:
    static void Describe(Type<InvertCondition>& type);
    bool IsConditionMet() const override;

private:
    std::shared_ptr<ATutorialCondition> m_condition;
};

/// The second is not asked when the first holds.
class OrCondition : public ATutorialCondition {
public:
    static void Describe(Type<OrCondition>& type);
    bool IsConditionMet() const override;

private:
    std::shared_ptr<ATutorialCondition> m_condition1;
    std::shared_ptr<ATutorialCondition> m_condition2;
};

/// Finished means ended, saved or not, or disabled; an unknown id is not finished.
class TutorialCompletedCondition : public ATutorialCondition {
public:
    static void Describe(Type<TutorialCompletedCondition>& type);
    bool IsConditionMet() const override;

private:
    std::string m_tutorialId;
};

}  // namespace Ombrel::Tutorial
