#pragma once

#include "engine/base/Event.h"
#include "lib/ui/flow/UIView.h"

class Animator;
namespace Ombrel::UI {
class LocaliseTextBase;
class SmartText;
}  // namespace Ombrel::UI

/// Covers everything during a change of phase, and whenever a feature asks the flow manager for it.
class LoadingScreen : public UIScreen {
public:
    static void Describe(Type<LoadingScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnViewExit() override;

    /// Replaces the status with light-hearted lines, one after another in a random order, until the outro.
    void DoCuteLoadingText();

    /// Fades it out, and lets touches through to what it uncovers. The end of the fade is reported to the view on top,
    /// which passes it on to `OnOutroAnimFinished`.
    void PlayOutroAnim();
    void OnOutroAnimFinished();
    /// From the start of the outro until the screen is next shown.
    bool OutroAnimPlaying() const { return m_outroAnimPlaying; }

    Event<> OnOutroFinished;

private:
    void PassTouchesThrough(bool through);
    void FindCuteTextKeys();
    Routine ShowCuteTexts();
    Routine HideNextFrame();

    Handle<Animator> m_animator;
    Handle<Ombrel::UI::LocaliseTextBase> m_localiseText;
    Handle<Ombrel::UI::LocaliseTextBase> m_solvaneID;
    Handle<Ombrel::UI::SmartText> m_versionInfo;
    int m_secondsBeforeChangeCuteText = 2;

    bool m_outroAnimPlaying = false;
    std::vector<std::string> m_cuteLoadTextKeys;
    size_t m_cuteStringIndex = 0;
    RoutineHandle m_cuteTextRoutine;
};
