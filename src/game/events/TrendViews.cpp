/*
 * Shows one trend through several small views. Each view receives the trend through Show; the
 * title, the type chip, the badge and the button draw at that moment, while the time view only
 * stores the trend and redraws from OnUpdate. The title, type and time views look for their parts
 * on their own object, or beneath it, when none was bound. The button hands its trend on as the
 * photo's requirement and opens the spot selection.
 */
#include "game/events/TrendViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/GameContext.h"
#include "game/gameserver/requests/Error.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/hud/helpers/Utils.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/TimeModel.h"
#include "game/model/VOSKUser.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/text/localisation/TimeFormatters.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(TrendComposite)
VELMORA_TYPE(TrendTitleComponent)
VELMORA_TYPE(TrendTypeComponent)
VELMORA_TYPE(TrendTimeComponent)
VELMORA_TYPE(TrendBadge)
VELMORA_TYPE(TrendDeeplinkButtonComponent)

void TrendTitleComponent::Describe(Type<TrendTitleComponent>& type) {
    type.Optional("text", &TrendTitleComponent::m_text);
}

void TrendTitleComponent::OnCreate() {
    if (!m_text) m_text = Object().GetComponent<Ombrel::UI::LocaliseTextBase>();
}

void TrendTitleComponent::Show(const TrendPtr& trend) {
    // A null trend leaves the last title standing.
    if (trend && m_text) m_text->SetKey("trends.title." + trend->TrendID);
}

void TrendTypeComponent::Describe(Type<TrendTypeComponent>& type) {
    type.Optional("text", &TrendTypeComponent::m_text)
        .Optional("image", &TrendTypeComponent::m_image)
        .Optional("parent", &TrendTypeComponent::m_parent);
}

void TrendTypeComponent::OnCreate() {
    if (!m_text) m_text = Object().GetComponent<Ombrel::UI::LocaliseTextBase>();
    // Inactive children are searched too, so a chip that starts hidden is still found.
    if (!m_image) m_image = Object().GetComponentInChildren<ImageGraphic>(Inactive::Include);
}

void TrendTypeComponent::Show(const TrendPtr& trend) {
    if (!trend) return;
    if (m_image) m_image->SetColour(trend->TrendTypeColour);
    if (m_text) m_text->SetKey("trend." + trend->TrendTypeID);
    // Comes after the new text is set, because the parent is fitted to what it now contains.
    if (m_parent) Utils::FixContentSizeFitter(*m_parent);
}

void TrendTimeComponent::Describe(Type<TrendTimeComponent>& type) {
    type.Optional("text", &TrendTimeComponent::m_text);
}

void TrendTimeComponent::OnCreate() {
    if (!m_text) m_text = Object().GetComponent<Ombrel::UI::SmartText>();
}

void TrendTimeComponent::Show(const TrendPtr& trend) {
    // Nothing is drawn here; the next OnUpdate does it. The last seconds can stay as they are: a
    // new trend with the same time left would give the same text.
    m_trend = trend;
}

void TrendTimeComponent::OnUpdate() {
    if (!m_trend || !m_trend->EndTime || !m_text) return;
    const std::int64_t remaining = m_trend->EndTime->RemainingSeconds();
    // OnUpdate runs each frame but the text has whole seconds, so at 60 frames a second about 59
    // of 60 calls stop here and the formatting and layout are spared.
    if (remaining == m_lastSeconds) return;
    m_lastSeconds = remaining;
    const auto localisation = Ombrel::Localisation::LocalisationManager::Instance();
    // Null without a localisation manager; the formatter is then called without a language.
    const auto* language = localisation ? &localisation->CurrentLanguageDetails() : nullptr;
    m_text->SetText("<img=TIMER_ICON/>" + Ombrel::Localisation::TimeSpanFormatter::UnixTimeSpanToFormattedString(
                                              remaining, true, true, language));
}

void TrendBadge::Describe(Type<TrendBadge>& type) {
    type.Required("badges", &TrendBadge::m_badges);
}

void TrendBadge::Show(const TrendPtr& trend) {
    if (!trend) return;
    const auto& badging = GameContext::Instance()->BadgingManager;
    // Without a badging manager the trend counts as unseen, so the badge shows. It is decided only
    // here: a trend seen later keeps its badge until Show is called again.
    m_badges->SetBadgeActive(BadgeTypes::New, !(badging && badging->IsTrendSeen(trend->ID)));
}

void TrendDeeplinkButtonComponent::Describe(Type<TrendDeeplinkButtonComponent>& type) {
    type.Required("button", &TrendDeeplinkButtonComponent::m_button)
        .Optional("noCatsCallout", &TrendDeeplinkButtonComponent::m_noCatsCallout)
        .Method("DeeplinkTrend", &TrendDeeplinkButtonComponent::DeeplinkTrend);
}

void TrendDeeplinkButtonComponent::Show(const TrendPtr& trend) {
    m_trend = trend;
    const VOSKUser* user = VOSKUser::Current();
    // With no user this is false, so the button stays on. The answer is taken once for each Show
    // and does not follow cats that become free afterwards.
    const bool allBusy = user && user->AllCatsBusy();
    EngineUtils::SetActiveSafe(m_noCatsCallout, allBusy);
    m_button->SetInteractable(!allBusy);
}

void TrendDeeplinkButtonComponent::DeeplinkTrend() {
    if (!m_trend) return;
    // Checked at the press, since the trend may have run out after Show. A trend without an end
    // time is treated as over.
    if (!m_trend->EndTime || m_trend->EndTime->RemainingSeconds() < 1) {
        Utils::LaunchErrorPopup(VOSK::Online::Error::Unknown);
        return;
    }
    // When the manager is absent or lacks this interface, the screen below still opens, with no
    // requirement set from here.
    if (const auto requirements = AsInterface<IPhotoRequirements>(GameContext::Instance()->PhotoRequirementManager)) {
        requirements->InitRequirements();
        requirements->SetCurrentPhotoRequirement(*m_trend);
    }
    FlowManager::Instance()->Trigger("PhotoSpotSelectScreen");
}
