#pragma once

#include <string>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class InputField;
class Toggle;

/// The likes page: a likes count that, while its override is on, the server gives every photo of a task that follows.
class DebugPhotoGrade : public DebugPage {
public:
    static void Describe(Type<DebugPhotoGrade>& type);

    /// The last one created, or none.
    static Handle<DebugPhotoGrade> Instance();

    bool OverwriteLikes() const { return m_overrideLikes; }
    int OverwriteLikesValue() const { return m_currentLikes; }

    /// Text that is no whole number leaves the count as it was.
    void LikesCountChanged(const std::string& text);
    void OverrideChanged(bool value);
    /// Never below 0; switches the override on.
    void _ChangeLikesCountOnClick(int step);
    void _SetToZeroOnClick();
    void ResetAfterPhoto();

protected:
    void OnCreate() override;

private:
    void UpdateInputField();
    /// Tells the server: the count while the override is on, else that it is off.
    void UpdateDebugDisplays();
    static Routine SendRoutine(int likes);

    Handle<Toggle> m_overrideToggle;
    Handle<InputField> m_input;
    bool m_overrideLikes = false;
    int m_currentLikes = 0;
};
