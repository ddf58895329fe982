/*
 * Fills the widgets that show photo events, their prompts, the player's entries and the sides of a
 * vote. A composite receives a record through Show, passes it to its children and looks up related
 * records for the composites nested in it; the small components each turn one record into a text,
 * colour, timer, reward or visible object. They read the managers from GameContext at the moment
 * of showing and keep little state, so a change appears when Show is called again. The exceptions
 * are the photo image, which polls until its texture is there, and the auto composite, which
 * listens for event updates.
 */
#include "game/events/photo/PhotoEventViews.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/MeshEffects.h"
#include "engine/canvas/graphics/RawImage.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/model/IPhotoLibrary.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/TimeModel.h"
#include "game/model/TimerUI.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/photos/PhotoData.h"
#include "game/rewards/RewardViews.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/unicode/BidiEmbedding.h"

VELMORA_TYPE(PhotoEventBadgeComponent)
VELMORA_TYPE(PhotoEventComposite)
VELMORA_TYPE(PhotoEventPromptComposite)
VELMORA_TYPE(PhotoEventAutoComposite)
VELMORA_TYPE(PhotoRecordComposite)
VELMORA_TYPE(UserEventPhotoComposite)
VELMORA_TYPE(EventVotingDataComposite)
VELMORA_TYPE(PhotoRecordImage)
VELMORA_TYPE(EventNameComponent)
VELMORA_TYPE(EventTimeRemainingComponent)
VELMORA_TYPE(PhotoEventPromptNameComponent)
VELMORA_TYPE(PhotoEventPromptDescriptionComponent)
VELMORA_TYPE(PhotoEventPromptColourComponent)
VELMORA_TYPE(PhotoEventPromptGradientComponent)
VELMORA_TYPE(PhotoEventPromptBadgeComponent)
VELMORA_TYPE(PhotoEventPromptEntryButtonComponent)
VELMORA_TYPE(PhotoEventPromptRewardComponent)
VELMORA_TYPE(PhotoEventPromptLastPhotoComponent)
VELMORA_TYPE(UserEventPhotoPresentationsComponent)
VELMORA_TYPE(UserEventPhotoVotesComponent)
VELMORA_TYPE(UserEventPhotoPercentageComponent)
VELMORA_TYPE(StarsDisplay)
VELMORA_TYPE(UserEventPhotoRatingComponent)
VELMORA_TYPE(UserEventPhotoCollectedComponent)
VELMORA_TYPE(UserEventPhotoCollectTimeComponent)
VELMORA_TYPE(EventVotingOwnerComponent)

namespace {

// May be null, so callers test the result before using it.
PhotoEventManager* Events() {
    return GameContext::Instance()->PhotoEventManager.Get();
}

// Given to the event and collection timers as their callback, so that the schedule is read again.
void RefreshSchedule() {
    if (const auto& schedule = GameContext::Instance()->ScheduledEventManager) schedule->RefreshLiveEvents(true);
}

std::string EventIDOf(const PhotoEventPrompt& prompt) {
    // A prompt built while its event was not current has no event object, but its row still names
    // the event.
    return prompt.Event() ? prompt.Event()->EventID() : prompt.EventData()->EventID;
}

}  // namespace

// The rule for the Describe methods here: a handle declared Required is used without a test, while
// an Optional one is tested or goes through SetActiveSafe. Making a Required field Optional
// therefore means adding a test wherever it is used.
void UserEventPhotoComposite::Describe(Type<UserEventPhotoComposite>& type) {
    type.Optional("promptComposite", &UserEventPhotoComposite::m_promptComposite)
        .Optional("eventComposite", &UserEventPhotoComposite::m_eventComposite)
        .Optional("photoDataComposite", &UserEventPhotoComposite::m_photoDataComposite);
}

void UserEventPhotoComposite::Show(const UserEventPhotoPtr& entry, bool reevaluateChildren) {
    AInformationComposite::Show(entry, reevaluateChildren);
    // A null entry reaches the base composite only; the three nested composites keep what they
    // showed before.
    if (!entry) return;
    if (m_photoDataComposite) {
        const auto* feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager).Get();
        // The player's photo is stored under the entry's ID. Without a feed, the nested composite
        // is shown null.
        m_photoDataComposite->Show(feed ? feed->GetPhoto(entry->ID) : nullptr);
    }
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    if (!schedule) return;
    // The entry carries only the ID of its event, so the event object is searched for in the
    // schedule. If the schedule no longer lists it, neither the event nor the prompt composite is
    // updated.
    for (const auto& event : schedule->PhotoEvents()) {
        if (event->EventID() != entry->EventID) continue;
        if (m_eventComposite) m_eventComposite->Show(event);
        if (m_promptComposite && Events()) m_promptComposite->Show(Events()->GetPrompt(entry->PromptID));
        return;
    }
}

void EventVotingDataComposite::Describe(Type<EventVotingDataComposite>& type) {
    type.Optional("eventPhotoComposite", &EventVotingDataComposite::m_eventPhotoComposite)
        .Optional("photoDataComposite", &EventVotingDataComposite::m_photoDataComposite);
}

void EventVotingDataComposite::Show(const EventVotingDataPtr& side, bool reevaluateChildren) {
    AInformationComposite::Show(side, reevaluateChildren);
    if (!side) return;
    // For a character's side this passes null, because only a player's side has an entry. The
    // photo below is set for both kinds.
    if (m_eventPhotoComposite) m_eventPhotoComposite->Show(side->UserEventPhotoData);
    if (m_photoDataComposite) m_photoDataComposite->Show(side->Photo);
}

void PhotoRecordImage::Describe(Type<PhotoRecordImage>& type) {
    type.Required("image", &PhotoRecordImage::m_image).Optional("spinner", &PhotoRecordImage::m_spinner);
}

// Begins a new wait for the given photo, or empties the image when there is none. The old texture
// goes first, so the previous photo is never seen under the new record while that one loads.
void PhotoRecordImage::Show(const PhotoDataPtr& photo) {
    m_photo = photo;
    m_waiting = photo != nullptr;
    m_image->SetTexture(nullptr);
    m_image->SetEnabled(false);
    EngineUtils::SetActiveSafe(m_spinner, m_waiting);
    // Tries at once, so a texture that is already available appears without a frame of spinner.
    OnUpdate();
}

// Asks the feed again on each update until it returns a texture, then clears m_waiting so that
// later updates cost nothing. While the feed or the texture is missing, the spinner stays on.
void PhotoRecordImage::OnUpdate() {
    if (!m_waiting) return;
    auto* feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager).Get();
    const auto texture = feed ? feed->TryGetPhoto(m_photo) : nullptr;
    if (!texture) return;
    m_waiting = false;
    m_image->SetTexture(texture);
    m_image->SetEnabled(true);
    EngineUtils::SetActiveSafe(m_spinner, false);
}

void EventNameComponent::Describe(Type<EventNameComponent>& type) {
    type.Required("text", &EventNameComponent::m_text);
}

void EventNameComponent::Show(const PhotoEventPtr& event) {
    if (event) m_text->SetKey("event.photo." + event->EventID());
}

void EventNameComponent::Show(const PhotoEventPromptPtr& prompt) {
    // Taken from the row, not from Event(), which may be null. It gives the same key as the
    // overload for the event itself.
    if (prompt) m_text->SetKey("event.photo." + prompt->EventData()->EventID);
}

void EventNameComponent::Show(const ThemedEventPtr& event) {
    // Here the event's name is itself the text key, with no prefix added.
    if (event) m_text->SetKey(event->EventName());
}

void EventNameComponent::Show(const SagaMapEventPtr& mapEvent) {
    if (mapEvent && mapEvent->ChapterData()) m_text->SetKey(mapEvent->ChapterData()->TitleStringKey);
}

void EventTimeRemainingComponent::Describe(Type<EventTimeRemainingComponent>& type) {
    type.Required("timerUI", &EventTimeRemainingComponent::m_timerUI);
}

// The overloads below all end here once they have found an end time, so the schedule refresh is
// attached in this one place.
void EventTimeRemainingComponent::Show(DateTime end) {
    m_timerUI->Show(end, [] { RefreshSchedule(); });
}

void EventTimeRemainingComponent::Show(const PhotoEventPtr& event) {
    if (event) Show(event->End());
}

void EventTimeRemainingComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (!prompt) return;
    // A prompt without an event of its own counts down to the end of the current one. If there is
    // none either, the timer is left as it was.
    const auto event = prompt->Event() ? prompt->Event() : (Events() ? Events()->CurrentEvent() : nullptr);
    if (event) Show(event->End());
}

// Unlike the photo event overloads, a null or inactive event hides the timer instead of leaving it
// alone. The overload for map events does the same.
void EventTimeRemainingComponent::Show(const ThemedEventPtr& event) {
    if (event && event->Active()) return Show(event->End());
    m_timerUI->Hide();
}

void EventTimeRemainingComponent::Show(const SagaMapEventPtr& mapEvent) {
    if (mapEvent && mapEvent->Active()) return Show(mapEvent->End());
    m_timerUI->Hide();
}

void PhotoEventPromptNameComponent::Describe(Type<PhotoEventPromptNameComponent>& type) {
    type.Required("text", &PhotoEventPromptNameComponent::m_text);
}

void PhotoEventPromptNameComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (prompt) m_text->SetKey(prompt->PromptID());
}

void PhotoEventPromptDescriptionComponent::Describe(Type<PhotoEventPromptDescriptionComponent>& type) {
    type.Required("text", &PhotoEventPromptDescriptionComponent::m_text);
}

void PhotoEventPromptDescriptionComponent::Show(const PhotoEventPromptPtr& prompt) {
    // The description's key is derived from the name's: a prompt "beach" has its name under
    // "beach" and its description under "beach_desc".
    if (prompt) m_text->SetKey(prompt->PromptID() + "_desc");
}

void PhotoEventPromptColourComponent::Describe(Type<PhotoEventPromptColourComponent>& type) {
    type.Required("colourToUse", &PhotoEventPromptColourComponent::m_colourToUse)
        .Required("graphic", &PhotoEventPromptColourComponent::m_graphic);
}

// Each known choice returns from inside the switch, so the throw after it is reached only by a
// value outside the enum. None leaves the graphic's colour untouched.
void PhotoEventPromptColourComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (!prompt) return;
    switch (m_colourToUse) {
        case ColourToUse::None: return;
        case ColourToUse::TitleColour: m_graphic->SetColour(prompt->Colour().TitleColour); return;
        case ColourToUse::BackgroundColour: m_graphic->SetColour(prompt->Colour().BackgroundColour); return;
    }
    throw std::invalid_argument("colourToUse");
}

void PhotoEventPromptGradientComponent::Describe(Type<PhotoEventPromptGradientComponent>& type) {
    type.Required("colourToUse", &PhotoEventPromptGradientComponent::m_colourToUse)
        .Required("targetGradient", &PhotoEventPromptGradientComponent::m_targetGradient);
}

void PhotoEventPromptGradientComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (!prompt) return;
    Colour colour;
    switch (m_colourToUse) {
        case ColourToUse::None: return;
        case ColourToUse::TitleColour: colour = prompt->Colour().TitleColour; break;
        case ColourToUse::BackgroundColour: colour = prompt->Colour().BackgroundColour; break;
        default: throw std::invalid_argument("colourToUse");
    }
    // Only the red, green and blue are replaced: the gradient runs from white to the prompt's
    // colour, and each end keeps the alpha it had. A fade set up on the gradient therefore
    // survives, however often this is called.
    const Colour from = m_targetGradient->From(), to = m_targetGradient->To();
    m_targetGradient->SetColours(Colour{1, 1, 1, from.a}, Colour{colour.r, colour.g, colour.b, to.a});
}

void PhotoEventPromptBadgeComponent::Describe(Type<PhotoEventPromptBadgeComponent>& type) {
    type.Required("newBadge", &PhotoEventPromptBadgeComponent::m_newBadge);
}

// The badge marks a prompt that the player has not entered yet. Any entry removes it, whether
// pending, collectable or collected, and a null prompt hides it.
void PhotoEventPromptBadgeComponent::Show(const PhotoEventPromptPtr& prompt) {
    const bool entered =
        prompt && Events() && !Events()->GetPhotoForPrompt(EventIDOf(*prompt), prompt->PromptID()).empty();
    m_newBadge->SetActive(prompt && !entered);
}

void PhotoEventPromptEntryButtonComponent::Describe(Type<PhotoEventPromptEntryButtonComponent>& type) {
    type.Required("enterButton", &PhotoEventPromptEntryButtonComponent::m_enterButton)
        .Optional("voteCTA", &PhotoEventPromptEntryButtonComponent::m_voteCTA)
        .Optional("submittedState", &PhotoEventPromptEntryButtonComponent::m_submittedState)
        .Optional("unevenPromptsHint", &PhotoEventPromptEntryButtonComponent::m_unevenPromptsHint)
        .Optional("moreVotesHint", &PhotoEventPromptEntryButtonComponent::m_moreVotesHint)
        .Optional("calculatingObjects", &PhotoEventPromptEntryButtonComponent::m_calculatingObjects);
}

// Sets the button and its hints from two facts: whether an entry for this prompt is pending, and
// whether the player holds enough tickets. Entering needs no pending entry and enough tickets; in
// every other case the button is off and the call to vote is on.
void PhotoEventPromptEntryButtonComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (!prompt) return;
    const bool pending = Events() && Events()->GetPendingPhotoForPrompt(EventIDOf(*prompt), prompt->PromptID());
    const auto* inventory = GameContext::Instance()->InventoryManager.Get();
    const int cost = BalancingSettings::Current().EventSettings.EventTicketCost;
    // A missing inventory counts as too few tickets, even at a cost of 0.
    const bool affordable = inventory && inventory->GetItemQuantity(PhotoEventRules::TicketItem) >= cost;
    m_enterButton->SetInteractable(!pending && affordable);
    EngineUtils::SetActiveSafe(m_voteCTA, pending || !affordable);
    EngineUtils::SetActiveSafe(m_submittedState, pending);
    // The hint for more votes gives way to a pending entry. With a cost of 3, 2 tickets and
    // nothing pending it shows; once an entry is pending, the submitted state and the calculating
    // objects show instead, whatever the tickets.
    EngineUtils::SetActiveSafe(m_moreVotesHint, !pending && !affordable);
    EngineUtils::SetActiveSafe(m_unevenPromptsHint, false);
    for (const auto& object : m_calculatingObjects) EngineUtils::SetActiveSafe(object, pending);
}

void PhotoEventPromptRewardComponent::Describe(Type<PhotoEventPromptRewardComponent>& type) {
    type.Required("rewardToDisplay", &PhotoEventPromptRewardComponent::m_rewardToDisplay)
        .Required("rewardComposite", &PhotoEventPromptRewardComponent::m_rewardComposite);
}

// Picks one of the four reward IDs in the prompt's row. The table is asked only for an ID that is
// not empty; otherwise the composite gets an empty reward, never null, which also clears what it
// showed before.
void PhotoEventPromptRewardComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (!prompt) return;
    const auto& row = *prompt->EventData();
    std::string id;
    switch (m_rewardToDisplay) {
        case RewardToDisplay::None: break;
        case RewardToDisplay::SubmissionReward: id = row.SubmissionReward; break;
        case RewardToDisplay::MinimumReward: id = row.MinimumReward; break;
        case RewardToDisplay::MiddleReward: id = row.MiddleReward; break;
        case RewardToDisplay::MaximumReward: id = row.MaximumReward; break;
        default: throw std::invalid_argument("rewardToDisplay");
    }
    m_rewardComposite->Show(id.empty() ? std::make_shared<const Balancing::RewardData>()
                                       : BalancingManager::Get<RewardsBalancingData>().GetRewardData(id));
}

void PhotoEventPromptLastPhotoComponent::Describe(Type<PhotoEventPromptLastPhotoComponent>& type) {
    type.Required("entryComposite", &PhotoEventPromptLastPhotoComponent::m_entryComposite)
        .Required("photoObject", &PhotoEventPromptLastPhotoComponent::m_photoObject)
        .Optional("emptyObject", &PhotoEventPromptLastPhotoComponent::m_emptyObject)
        .Optional("displayWhenCollected", &PhotoEventPromptLastPhotoComponent::m_displayWhenCollected)
        .Optional("displayWhenNotCollected", &PhotoEventPromptLastPhotoComponent::m_displayWhenNotCollected);
}

// Shows the last entry in the prompt's list, or the empty state. The photo appears only if the
// feed holds it under the entry's ID and the flag for the entry's collected state allows it.
void PhotoEventPromptLastPhotoComponent::Show(const PhotoEventPromptPtr& prompt) {
    const auto entries = prompt && Events() ? Events()->GetPhotoForPrompt(EventIDOf(*prompt), prompt->PromptID())
                                            : std::vector<UserEventPhotoPtr>{};
    const auto* feed = AsInterface<IPhotoLibrary>(GameContext::Instance()->PhotoFeedManager).Get();
    if (!entries.empty() && feed && feed->GetPhoto(entries.back()->ID)) {
        const auto& entry = entries.back();
        // One flag applies per entry: with displayWhenCollected on and displayWhenNotCollected
        // off, a collected entry is shown and an uncollected one leaves the slot empty.
        if (entry->Collected ? m_displayWhenCollected : m_displayWhenNotCollected) {
            m_photoObject->SetActive(true);
            EngineUtils::SetActiveSafe(m_emptyObject, false);
            m_entryComposite->Show(entry);
            return;
        }
    }
    m_photoObject->SetActive(false);
    EngineUtils::SetActiveSafe(m_emptyObject, true);
}

void UserEventPhotoPresentationsComponent::Describe(Type<UserEventPhotoPresentationsComponent>& type) {
    type.Required("text", &UserEventPhotoPresentationsComponent::m_text);
}

void UserEventPhotoPresentationsComponent::Show(const UserEventPhotoPtr& entry) {
    // Without an entry the text still gets a number, 0, so its parameter is always filled.
    m_text->UpdateParameters(entry ? entry->Presentations : 0);
}

void UserEventPhotoVotesComponent::Describe(Type<UserEventPhotoVotesComponent>& type) {
    type.Required("text", &UserEventPhotoVotesComponent::m_text);
}

void UserEventPhotoVotesComponent::Show(const UserEventPhotoPtr& entry) {
    m_text->UpdateParameters(entry ? entry->Votes : 0);
}

void UserEventPhotoPercentageComponent::Describe(Type<UserEventPhotoPercentageComponent>& type) {
    type.Required("text", &UserEventPhotoPercentageComponent::m_text);
}

void UserEventPhotoPercentageComponent::Show(const UserEventPhotoPtr& entry) {
    // Uses the same whole percentage as the rating estimate, so 7 votes in 9 presentations read as
    // 77 in both.
    m_text->UpdateParameters(entry ? PhotoEventRules::VotePercentage(entry->Votes, entry->Presentations) : 23);
}

// A player's side goes through the entry overload above. Any other source takes a number derived
// from the photo's ID, which stays the same each time that photo appears; without a photo the ID
// counts as 0 and the result is 0.
void UserEventPhotoPercentageComponent::Show(const EventVotingDataPtr& side) {
    if (!side) return;
    if (side->Source == EventVotingData::DataSource::User) return Show(side->UserEventPhotoData);
    m_text->UpdateParameters(PhotoEventRules::CharacterPercentage(side->Photo ? side->Photo->ID() : 0));
}

void StarsDisplay::Describe(Type<StarsDisplay>& type) {
    type.Required("stars", &StarsDisplay::m_stars).Optional("timeBetweenStars", &StarsDisplay::m_timeBetweenStars);
}

// Maps the amount onto 0 to 1 and clamps it, so a value outside the range gives no stars or all of
// them. An empty range gives 0 instead of dividing by zero. A rating of 3.65 from 0 to 5 becomes
// 0.73.
void StarsDisplay::Show(float amount, float min, float max) {
    ShowPercentage(max == min ? 0.0f : std::clamp((amount - min) / (max - min), 0.0f, 1.0f));
}

void StarsDisplay::ShowPercentage(float fraction) {
    // The routine is started on the CoroutineManager, not on this component, so it is handed all
    // that it needs as arguments.
    CoroutineManager::Instance()->StartRoutine(Animate(m_stars, fraction, m_timeBetweenStars));
}

// Takes the star handles by value, because the routine goes on after its caller has returned: it
// reads no member of the component and keeps its own list across the waits.
Routine StarsDisplay::Animate(std::vector<Handle<ImageGraphic>> stars, float fraction, float interval) {
    const auto fills = PhotoEventRules::Stars(fraction, static_cast<int>(stars.size()));
    for (std::size_t i = 0; i < stars.size(); ++i) {
        // Tested on each turn, right before use, since time passes between the stars.
        if (!stars[i]) continue;
        stars[i]->Object().SetActive(true);
        stars[i]->SetFillAmount(fills[i] == PhotoEventRules::StarFill::Full   ? 1.0f
                                : fills[i] == PhotoEventRules::StarFill::Half ? 0.5f
                                                                              : 0.0f);
        // Only full and half stars are followed by a pause; empty ones are set without delay.
        // Three full stars, a half and an empty one at 0.2 seconds take four pauses, 0.8 seconds
        // in all.
        if (fills[i] != PhotoEventRules::StarFill::Empty) co_await WaitSeconds(interval);
    }
}

void UserEventPhotoRatingComponent::Describe(Type<UserEventPhotoRatingComponent>& type) {
    type.Optional("stars", &UserEventPhotoRatingComponent::m_stars)
        .Optional("text", &UserEventPhotoRatingComponent::m_text);
}

void UserEventPhotoRatingComponent::Show(const UserEventPhotoPtr& entry) {
    // Without an entry the rating counts as 1, which is 0.2 of the five and so one full star.
    const float rating = entry ? entry->Rating : 1.0f;
    if (m_stars) m_stars->Show(rating, 0, 5);
    if (m_text) m_text->UpdateParameters(rating);
}

void UserEventPhotoCollectedComponent::Describe(Type<UserEventPhotoCollectedComponent>& type) {
    type.Optional("notCollectedObjects", &UserEventPhotoCollectedComponent::m_notCollectedObjects)
        .Optional("collectedObjects", &UserEventPhotoCollectedComponent::m_collectedObjects);
}

void UserEventPhotoCollectedComponent::Show(const UserEventPhotoPtr& entry) {
    if (!entry) return;
    for (const auto& object : m_collectedObjects) EngineUtils::SetActiveSafe(object, entry->Collected);
    // The exact opposite of the line above, so one of the two groups is shown and the other
    // hidden. An object placed in both lists would follow this later loop.
    for (const auto& object : m_notCollectedObjects) EngineUtils::SetActiveSafe(object, !entry->Collected);
}

void UserEventPhotoCollectedComponent::Show(const PhotoEventPromptPtr& prompt) {
    std::vector<UserEventPhotoPtr> entries;
    if (prompt && Events() && Events()->TryGetPhotoForPrompt(EventIDOf(*prompt), prompt->PromptID(), entries)) {
        // Takes the last entry of the prompt, as the last photo component does. This relies on
        // TryGetPhotoForPrompt answering true only when it has put at least one entry in the list.
        Show(entries.back());
    }
}

void EventVotingOwnerComponent::Describe(Type<EventVotingOwnerComponent>& type) {
    type.Required("text", &EventVotingOwnerComponent::m_text);
}

// Names the owner of a side: a character by a text key made from its ID, a player by the name the
// server sent. A side of another source, or a character's without its row, takes the player's
// path.
void EventVotingOwnerComponent::Show(const EventVotingDataPtr& side) {
    if (!side) return;
    if (side->Source == EventVotingData::DataSource::NPC && side->NPCData) {
        const int character = side->NPCData->CharacterID;
        // The keys have at least two digits: character 7 uses "character.handle.07" and character
        // 12 uses "character.handle.12".
        m_text->SetKey((character < 10 ? "character.handle.0" : "character.handle.") + std::to_string(character));
    } else {
        // The name is a player's own text and may run the other way from the sentence around it,
        // so its direction is kept apart from that of the translated text.
        m_text->SetText("events.photo_by", Ombrel::UI::BidiEmbedding::KeepOwnDirection(side->UserName));
    }
}

void UserEventPhotoCollectTimeComponent::Describe(Type<UserEventPhotoCollectTimeComponent>& type) {
    type.Required("timerUI", &UserEventPhotoCollectTimeComponent::m_timerUI);
}

void UserEventPhotoCollectTimeComponent::Show(const UserEventPhotoPtr& entry) {
    // An entry without a collection time has nothing to count down to, so the timer is not
    // touched.
    if (!entry || !entry->CollectionTimeModel) return;
    m_timerUI->Show(entry->CollectionTimeModel->ToDateTime(), [] { RefreshSchedule(); });
}

// Counts down for the prompt's pending entry through the overload above. With no pending entry the
// timer is hidden, so a countdown from a prompt shown earlier does not remain.
void UserEventPhotoCollectTimeComponent::Show(const PhotoEventPromptPtr& prompt) {
    if (!prompt || !Events()) return;
    if (const auto pending = Events()->GetPendingPhotoForPrompt(EventIDOf(*prompt), prompt->PromptID())) {
        Show(pending);
    } else {
        m_timerUI->Hide();
    }
}

void PhotoEventAutoComposite::Describe(Type<PhotoEventAutoComposite>& type) {
    type.Base<PhotoEventComposite>();
}

// Finds the manager on the first enable that has one and keeps it for later. If there is none yet,
// nothing is subscribed and the next enable tries again.
void PhotoEventAutoComposite::OnEnable() {
    if (!m_manager) m_manager = GameContext::Instance()->PhotoEventManager;
    if (!m_manager) return;
    m_manager->OnPhotoEventsUpdated.Subscribe(this, &PhotoEventAutoComposite::OnPhotoEventsUpdated);
    // Updates sent while this was disabled were not heard, so the current event is shown right
    // after subscribing.
    if (const auto& event = m_manager->CurrentEvent()) Show(event);
}

void PhotoEventAutoComposite::OnDisable() {
    // Balances the Subscribe in OnEnable, so that the manager does not call a disabled composite
    // and a second enable does not subscribe it twice.
    if (m_manager) m_manager->OnPhotoEventsUpdated.Unsubscribe(this);
}

void PhotoEventAutoComposite::OnPhotoEventsUpdated() {
    if (const auto& event = m_manager ? m_manager->CurrentEvent() : nullptr) {
        Show(event);
        return;
    }
    // With no current event left, the whole object is switched off instead of showing the old
    // event further.
    Object().SetActive(false);
}

void PhotoEventBadgeComponent::Describe(Type<PhotoEventBadgeComponent>& type) {
    type.Required("badges", &PhotoEventBadgeComponent::m_badges);
}

// The collect badge needs both a current event and at least one reward ready to collect. In every
// other case, a missing manager included, all badges of the group are turned off, so one from an
// earlier refresh does not linger.
void PhotoEventBadgeComponent::Refresh() {
    const auto& events = GameContext::Instance()->PhotoEventManager;
    const bool collectable = events && events->CurrentEvent() && !events->GetCollectableRewards().empty();
    if (collectable) return m_badges->SetBadgeActive(BadgeTypes::Collect, true);
    m_badges->DisableAll();
}
