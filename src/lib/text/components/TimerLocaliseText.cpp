/*
 * Shows a running countdown, using the translated text as a format and not as the final string. It
 * needs two things that may come in either order, a model from `SetTimer` and a text from
 * `SetValue`, and `RefreshEvent` draws only when both are there. After that the callback
 * registered with `TimerManager` redraws it.
 */
#include "lib/text/components/TimerLocaliseText.h"

#include "engine/assets/Type.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/TimeFormatters.h"
#include "lib/ui/widgets/timers/TimerManager.h"

namespace Ombrel::UI::Timers {
namespace {

const std::string TIME_GLYPH = "<img=Timer/>";

}  // namespace

VELMORA_TYPE(TimerLocaliseText)

void TimerLocaliseText::Describe(Type<TimerLocaliseText>& type) {
    type.Base<LocaliseTextBase>()
        .Needs<SmartText>()
        .Optional("mode", &TimerLocaliseText::m_mode)
        .Optional("useShort", &TimerLocaliseText::m_useShort)
        .Optional("keepZeros", &TimerLocaliseText::m_keepZeros);
}

void TimerLocaliseText::SetTimer(std::shared_ptr<const ITimeModel> model) {
    m_model = std::move(model);
    m_hasCompleted = false;
    // The old registration goes even when the new model is null, so a null model stops the updates
    // and leaves the last text standing.
    TimerManager::Instance()->UnregisterTimer(this);
    if (m_model) TimerManager::Instance()->RegisterTimer(this, [this] { return RefreshEvent(); });
    RefreshEvent();
}

bool TimerLocaliseText::RefreshEvent() {
    if (!m_model || !m_localisedFormatString) return true;

    GetComponent<SmartText>()->SetText(Countdown());
    if (!m_model->IsComplete()) return true;
    // The flag is set before the event is raised, so a refresh from inside a handler, or after a
    // change of language, does not raise it again.
    if (!std::exchange(m_hasCompleted, true)) OnTimerCompleted.Raise();
    return false;
}

void TimerLocaliseText::SetValue(std::string text) {
    // An empty key arrives here as an empty string, which still counts as a text. The modes that
    // ignore the format therefore work without a key.
    m_localisedFormatString = std::move(text);
    RefreshEvent();
}

std::string TimerLocaliseText::Countdown() const {
    // A model past its end may give a negative number; -3 is shown as 0.
    const std::int64_t seconds = std::max<std::int64_t>(m_model->RemainingSeconds(), 0);
    const std::string duration =
        Localisation::TimeSpanFormatter::UnixTimeSpanToFormattedString(seconds, m_useShort, m_keepZeros);
    switch (m_mode) {
        case TimerUIMode::GlyphPrefix: return TIME_GLYPH + duration;
        case TimerUIMode::Localised: return Format(*m_localisedFormatString, duration);
        default: return duration;
    }
}

}  // namespace Ombrel::UI::Timers
