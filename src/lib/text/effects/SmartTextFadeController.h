#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

namespace Ombrel::UI {

class SmartTextFadeFX;

/// Plays a text's reveal effect. Each call stops the sweep before it.
class SmartTextFadeController : public Component {
public:
    enum class TimingMode { CharactersPerSecond, CompleteInSeconds };

    static void Describe(Type<SmartTextFadeController>& type);

    /// From nothing to the whole text.
    void ShowFade();
    /// From the whole text to nothing.
    void HideFade();
    void StopFade(bool showAllText);
    bool IsFading() const { return m_runningRoutine && !m_runningRoutine->IsComplete(); }

private:
    Routine FadeRoutine(bool show);

    Handle<SmartTextFadeFX> m_fadeFX;
    TimingMode m_showTimingMode = TimingMode::CharactersPerSecond;
    float m_showTiming = 5;
    TimingMode m_hideTimingMode = TimingMode::CharactersPerSecond;
    float m_hideTiming = 5;
    bool m_useTimeScale = true;
    RoutineHandle m_runningRoutine;
};
VELMORA_ENUM(SmartTextFadeController::TimingMode, CharactersPerSecond, CompleteInSeconds)

}  // namespace Ombrel::UI
