#pragma once

#include <optional>

#include "engine/base/Enum.h"
#include "lib/core/time/ITimeModel.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace Ombrel::UI::Timers {

enum class TimerUIMode {
    Simple,       ///< The time left.
    GlyphPrefix,  ///< After the inline image "Timer".
    Localised,    ///< As the {0} of its key's text.
};
VELMORA_ENUM(TimerUIMode, Simple, GlyphPrefix, Localised)

/// Counts down in the `SmartText` of its object, once a second. It shows nothing until it has a model.
class TimerLocaliseText : public LocaliseTextBase {
public:
    using ITimeModel = Core::Time::ITimeModel;

    static void Describe(Type<TimerLocaliseText>& type);

    const std::shared_ptr<const ITimeModel>& Model() const { return m_model; }
    void SetTimer(std::shared_ptr<const ITimeModel> model);
    /// Shows the time left now. False once the countdown is over.
    bool RefreshEvent();

    /// Once for each `SetTimer`.
    Event<> OnTimerCompleted;

protected:
    void SetValue(std::string text) override;
    /// The time left, in the text's first placeholder.
    std::size_t PlaceholdersFilledLater() const override { return 1; }

private:
    std::string Countdown() const;

    TimerUIMode m_mode = TimerUIMode::Simple;
    bool m_useShort = true;
    bool m_keepZeros = true;

    std::shared_ptr<const ITimeModel> m_model;
    std::optional<std::string> m_localisedFormatString;
    bool m_hasCompleted = false;
};

}  // namespace Ombrel::UI::Timers

using Ombrel::UI::Timers::TimerLocaliseText;
