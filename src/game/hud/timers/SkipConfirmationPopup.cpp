/*
 * Chooses the heading and the countdown label by the kind of timer, and leaves ticking, price and
 * payment to the base.
 */
#include "game/hud/timers/SkipConfirmationPopup.h"

#include "engine/assets/Type.h"
#include "lib/text/components/LocaliseTextBase.h"

namespace {

// Any type but these three throws, which leaves Begin before the base has started the countdown.
std::string TitleKey(SkipTimerTypes type) {
    switch (type) {
        case SkipTimerTypes::Breeding: return "skip.popup_breeding_title";
        case SkipTimerTypes::PropBuild: return "skip.popup_build_title";
        case SkipTimerTypes::Mission: return "skip.popup_mission_title";
        default: throw std::out_of_range("type");
    }
}

}  // namespace

VELMORA_TYPE(SkipConfirmationPopup)

void SkipConfirmationPopup::Describe(Type<SkipConfirmationPopup>& type) {
    type.Base<ASkipPopup>()
        .Required("endsInText", &SkipConfirmationPopup::m_endsInText)
        .Method("TrySkipTimer", &SkipConfirmationPopup::TrySkipTimer);
}

void SkipConfirmationPopup::Begin() {
    m_headerText->SetKey(TitleKey(m_timer.SkipTimerType));
    // Breeding announces a new cat; the other types share one general label.
    m_endsInText->SetKey(m_timer.SkipTimerType == SkipTimerTypes::Breeding ? "breeding.new_cat_in" : "core.ends_in");
}
