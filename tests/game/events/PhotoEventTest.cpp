/*
 * Checks photo contests from the scoring arithmetic up to the views that show them. The rules are
 * tested as plain functions; the rest runs on a fixture that puts the schedule and the photo event
 * manager on one object under a virtual clock. Schedule decides which event is current, entry
 * lists and voting queues are handed to the manager as server data, and views built from inline
 * scene descriptions are then read back. Entries stay in the manager from one list to the next
 * within a test, so the order of steps matters in several of them.
 */
#include <gmock/gmock.h>

#include "engine/base/Clock.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventPopups.h"
#include "game/events/photo/PhotoEventViews.h"
#include "game/events/photo/PvpHubScreen.h"
#include "game/hud/badges/BadgeComponents.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/photos/PhotoData.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "support/PlayerTest.h"

namespace {

using Ombrel::Solvane::Services::LimitedTimeEvent;
using namespace PhotoEventRules;

TEST(PhotoEventRules, AnEntrysStarsAndShareFollowItsWorkingScoreAndVotes) {
    // Twenty and three votes of four: 95, and 4.85 stars. Without presentations the card shows no votes, and the stars
    // count none either; they never count more than the whole share.
    EXPECT_FLOAT_EQ(EstimateRating(20, 3, 4, 100), 4.85f);
    EXPECT_FLOAT_EQ(EstimateRating(20, 0, 0, 100), 2.6f);
    // 40 + 100 is held at 100, which gives the full five stars.
    EXPECT_FLOAT_EQ(EstimateRating(40, 1, 1, 100), 5.0f);
    // Five votes of four count as one whole share, here worth 50: 10 + 50 = 60, and 2 + 3 * 0.6 =
    // 3.8.
    EXPECT_FLOAT_EQ(EstimateRating(10, 5, 4, 50), 3.8f);
    struct Share {
        int votes, presentations, percent;
    };
    // More votes than presentations stop at 100. With no presentations there is nothing to divide
    // by: one vote then gives 100 and no vote gives 0.
    for (const Share& share : {Share{3, 4, 75}, Share{5, 4, 100}, Share{1, 0, 100}, Share{0, 0, 0}}) {
        EXPECT_EQ(VotePercentage(share.votes, share.presentations), share.percent) << share.votes;
    }
    // A character's photo has no votes to count; its percentage is worked out from the photo's id
    // alone, so the same id gives the same number again.
    EXPECT_EQ(CharacterPercentage(7), 5);
    EXPECT_EQ(CharacterPercentage(6), 0);
}

TEST(PhotoEventRules, StarsFillByTenthsWithHalvesToTheEvenTenth) {
    using enum StarFill;
    const auto stars = [](float rating) { return Stars(rating / 5.0f, 5); };
    // 4.85 of 5 is 0.97 and rounds to ten tenths, so five stars are full. 2.5 is five tenths, two
    // stars and a half; 4.1 is 0.82, which rounds down to eight tenths, four stars.
    EXPECT_THAT(stars(4.85f), testing::ElementsAre(Full, Full, Full, Full, Full));
    EXPECT_THAT(stars(2.5f), testing::ElementsAre(Full, Full, Half, Empty, Empty));
    EXPECT_THAT(stars(4.1f), testing::ElementsAre(Full, Full, Full, Full, Empty));
    // A single tenth does not show as a half: the first star stays empty.
    EXPECT_THAT(stars(0.5f), testing::ElementsAre(Empty, Empty, Empty, Empty, Empty));
    // 0.25 rounds to 0.2, the even tenth: one full star and no half.
    EXPECT_THAT(Stars(0.25f, 5), testing::ElementsAre(Full, Empty, Empty, Empty, Empty));
}

/// The manager beside a schedule, given records and state messages by hand.
class PhotoEvents : public PlayerTest {
protected:
    PhotoEvents()
        : m_object(Build("{components: [ScheduledEventManager, PhotoEventManager]}")),
          m_schedule(m_object->GetComponent<ScheduledEventManager>()),
          m_events(m_object->GetComponent<PhotoEventManager>()) {
        // Freezes the time that event ends and collection times are measured against, so offsets
        // such as 60 or -5 seconds do not drift while a test runs.
        Clock::UseVirtualTime(StartTime);
    }

    // Puts one event into the schedule, begun ten seconds ago and ending endsIn seconds from the
    // virtual now. The manager is told only after the schedule has the event, since it works from
    // what the schedule holds. The id is the same in each call; what differs is the balancing id,
    // which names the contest.
    void Schedule(std::string_view eventID, std::int64_t endsIn = 3600) {
        m_schedule->GetEventsFromEvents({LimitedTimeEvent::CreateFromDataTree(
            Json::Object{{"id", 200001},
                         {"hash", "h"},
                         {"type", 258},
                         {"start_time", StartTime - 10},
                         {"end_time", StartTime + endsIn},
                         {"data", Json::Object{{"event_type_id", 2}, {"event_balancing_id", eventID}}}})});
        m_events->OnEventsUpdated();
    }

    // A positive dueIn makes an entry that still waits for votes, a negative one an entry whose
    // reward can be collected. The rating of 0 leaves the stars to be estimated from the other
    // numbers: 20 and three votes of four give 4.85.
    static Json Entry(int id, std::string_view event, std::string_view prompt, std::int64_t dueIn) {
        return Json::Object{{"id", id},           {"event_id", event},   {"prompt_id", prompt},
                            {"collected", false}, {"presentations", 4},  {"votes", 3},
                            {"rating", 0},        {"working_score", 20}, {"collection_time", StartTime + dueIn}};
    }

    // Stays the first member: members are initialised in the order of declaration, and the two
    // handles below are taken from this object.
    Handle<SceneObject> m_object;
    Handle<ScheduledEventManager> m_schedule;
    Handle<PhotoEventManager> m_events;
};

TEST_F(PhotoEvents, TheContestsBadgeAsksForACollectionWhileTheCurrentEventHasARewardWaiting) {
    m_events->OnEventPhotoListRecieved({Entry(2, "lazy_sunday", "prompt.sunbathing", -5)});
    const auto card = Build(
        "{components: [PhotoEventComposite], children: [{name: Mark, components: [PhotoEventBadgeComponent: {badges: "
        "Badges}]}, {name: Badges, prefab: hud/Badges}]}");
    const auto collect = [&] { return card->Find("Badges/Collect")->IsActiveInHierarchy(); };
    // The reward is already waiting here, so it is the missing event alone that keeps the badge
    // off.
    EXPECT_FALSE(collect()) << "no event is current";

    Schedule("lazy_sunday");
    card->GetComponent<PhotoEventComposite>()->Show(m_events->CurrentEvent());
    EXPECT_TRUE(collect());

    // The same id with a later time turns the collectable entry back into a waiting one, so the
    // badge has to go out, not merely stay off.
    m_events->OnEventPhotoListRecieved({Entry(2, "lazy_sunday", "prompt.sunbathing", 60)});
    card->GetComponent<PhotoEventComposite>()->Show(m_events->CurrentEvent());
    EXPECT_FALSE(collect()) << "the entry still waits for its votes";
}

TEST_F(PhotoEvents, EntriesAreUpdatedInPlaceAndTellPendingFromCollectable) {
    m_events->OnEventPhotoListRecieved(
        {Entry(1, "lazy_sunday", "prompt.sofa_squad", 60), Entry(2, "lazy_sunday", "prompt.sunbathing", -5)});
    ASSERT_EQ(m_events->EventPhotoData().size(), 2u);
    // Kept to show below that an update changes this very object: whoever holds an entry sees its
    // new values without fetching it again.
    const auto first = m_events->EventPhotoData()[0];
    EXPECT_FLOAT_EQ(first->Rating, 4.85f);
    EXPECT_TRUE(m_events->GetPendingPhotoForPrompt("lazy_sunday", "prompt.sofa_squad"));
    ASSERT_EQ(m_events->GetCollectableRewards().size(), 1u);
    EXPECT_EQ(m_events->GetCollectableRewards()[0]->ID, 2);

    // The same id again replaces every field, and a key left out resets its field.
    Json update = Entry(1, "lazy_sunday", "prompt.sofa_squad", 0);
    update.AsObject().Remove("collected");
    // Zero stands for no collection time at all, not for a time long past, so the time model ends
    // up empty.
    update["collection_time"] = 0;
    update["rating"] = 3.5;
    m_events->OnEventPhotoRecieved(update.AsObject());
    EXPECT_EQ(m_events->EventPhotoData().size(), 2u);
    EXPECT_EQ(m_events->EventPhotoData()[0], first);
    EXPECT_FALSE(first->CollectionTimeModel);
    // A rating sent by the server is taken as it is; the estimate applied only while it was 0.
    EXPECT_FLOAT_EQ(first->Rating, 3.5f);
    EXPECT_FALSE(first->Collected);
}

TEST_F(PhotoEvents, AnEntryShowsItsPresentationsVotesAndShareAndAPromptItsLastEntrysState) {
    GameContext::Instance()->PhotoEventManager = m_events;
    const Handle<SceneObject> card = Build(R"({components: [UserEventPhotoComposite,
        UserEventPhotoCollectedComponent: {collectedObjects: [Paid], notCollectedObjects: [Waiting]}], children: [
        {name: Shown, style: Body, textKey: events.presentations_of, components: [UserEventPhotoPresentationsComponent: {text: .}]},
        {name: Votes, style: Body, textKey: events.votes_of, components: [UserEventPhotoVotesComponent: {text: .}]},
        {name: Share, style: Body, textKey: events.vote_share, components: [UserEventPhotoPercentageComponent: {text: .}]},
        {name: Paid}, {name: Waiting}]})");
    const auto text = [&card](std::string_view name) { return card->Find(name)->GetComponent<TextGraphic>()->Text(); };
    // Shows one entry with the given counts and returns the three texts together. The card is the
    // same throughout, so each call must also replace the texts of the one before.
    const auto shows = [&](int votes, int presentations) {
        Json entry = Entry(1, "lazy_sunday", "prompt.sofa_squad", 60);
        entry["votes"] = votes;
        entry["presentations"] = presentations;
        card->GetComponent<UserEventPhotoComposite>()->Show(UserEventPhoto::FromData(entry, 100));
        return text("Shown") + " " + text("Votes") + " " + text("Share");
    };
    EXPECT_EQ(shows(3, 4), "of 4 3 votes 75%");
    EXPECT_EQ(shows(5, 4), "of 4 5 votes 100%");
    EXPECT_EQ(shows(1, 0), "of 0 1 vote 100%") << "one vote, in the singular";
    EXPECT_EQ(shows(0, 0), "of 0 0 votes 0%");
    card->GetComponent<UserEventPhotoComposite>()->Show(nullptr);
    // Showing no entry does not leave the previous 0% standing.
    EXPECT_EQ(text("Share"), "23%");

    // A character's side makes up its share from its photo's id; a player's side shows its entry's.
    const auto share = card->Find("Share")->GetComponent<UserEventPhotoPercentageComponent>();
    for (const auto& [photoID, percent] : {std::pair{7, "5%"}, std::pair{6, "0%"}}) {
        auto side = std::make_shared<EventVotingData>();
        // The photo itself is JSON text within the JSON, and the side has a Photo only once that
        // text has been read, which the assertion below makes sure of before the share is shown.
        side->LoadFromData(
            Json::Object{{"type", "npc_photo"},
                         {"npc_data", Json::Object{{"id", photoID},
                                                   {"character_id", 2},
                                                   {"photo_data", R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[]})"},
                                                   {"data_version", 5}}}},
            100);
        ASSERT_TRUE(side->Photo);
        share->Show(EventVotingDataPtr(side));
        EXPECT_EQ(text("Share"), percent) << photoID;
    }

    // A prompt shows the state of its last entry, and nothing changes for a prompt without one.
    Schedule("lazy_sunday");
    const auto collected = card->GetComponent<UserEventPhotoCollectedComponent>();
    collected->Show(m_events->GetPrompt("prompt.sunbathing"));
    // This prompt has no entry yet, so the objects stay as the earlier uncollected entries left
    // them.
    EXPECT_FALSE(card->Find("Paid")->IsActiveSelf());
    EXPECT_TRUE(card->Find("Waiting")->IsActiveSelf());
    Json paid = Entry(2, "lazy_sunday", "prompt.sofa_squad", -5);
    paid["collected"] = true;
    m_events->OnEventPhotoListRecieved({Entry(1, "lazy_sunday", "prompt.sofa_squad", 60), paid});
    // Entries 1 and 2 belong to the same prompt; 2 comes last and is collected, so its state wins
    // over the waiting entry 1.
    collected->Show(m_events->GetPrompt("prompt.sofa_squad"));
    EXPECT_TRUE(card->Find("Paid")->IsActiveSelf());
    EXPECT_FALSE(card->Find("Waiting")->IsActiveSelf());
    // Entry 3 is new and goes behind the two already held, which makes it the last, so the prompt
    // is waiting again although entry 2 stays collected.
    m_events->OnEventPhotoListRecieved({paid, Entry(3, "lazy_sunday", "prompt.sofa_squad", 60)});
    collected->Show(m_events->GetPrompt("prompt.sofa_squad"));
    EXPECT_FALSE(card->Find("Paid")->IsActiveSelf());
    EXPECT_TRUE(card->Find("Waiting")->IsActiveSelf());
}

// The way in for a prompt opens while the player has the entry's tickets and no entry waits; otherwise the votes are
// called for, with what the player waits for or lacks.
TEST_F(PhotoEvents, APromptsWayInOpensOnlyWithTheTicketsAndNoEntryWaiting) {
    GameContext::Instance()->PhotoEventManager = m_events;
    Schedule("lazy_sunday");
    const Handle<SceneObject> way = Build(R"({components: [Button, PhotoEventPromptEntryButtonComponent: {
        enterButton: ., voteCTA: CTA, submittedState: Submitted, moreVotesHint: More, unevenPromptsHint: Uneven,
        calculatingObjects: [Calculating]}], children: [{name: CTA}, {name: Submitted}, {name: More},
        {name: Uneven}, {name: Calculating}]})");
    // One row gives the entry and the tickets the player has, followed by the expected state of
    // the button and of the four objects that depend on it.
    struct Case {
        std::int64_t entryDueIn;  // 0: no entry
        int tickets;
        bool open, cta, submitted, more, calculating;
    };
    // Entries are kept across lists, so the cases without one come first.
    const Case cases[] = {
        {0, 10, true, false, false, false, false},   // exactly the entry's tickets
        {0, 9, false, true, false, true, false},     // a ticket short
        {-5, 10, true, false, false, false, false},  // an entry whose time is up waits no more
        {60, 10, false, true, true, false, true},    // an entry waits for its votes
    };
    for (const Case& c : cases) {
        // Sets the number of tickets, item 4001, through an ordinary inventory message. The
        // doubled braces are fmt's escape for literal ones.
        ReceiveText(fmt::format(R"({{"inventory": {{"items": [{{"item_id": 4001, "quantity": {}}}]}}}})", c.tickets));
        Json::Array entries;
        // An empty list does not remove entries from earlier rows. The entry that is due has id 1
        // and the waiting one id 2, so in the last row both are held and the waiting one closes
        // the way in.
        if (c.entryDueIn)
            entries.push_back(Entry(c.entryDueIn > 0 ? 2 : 1, "lazy_sunday", "prompt.sofa_squad", c.entryDueIn));
        m_events->OnEventPhotoListRecieved(entries);
        way->GetComponent<PhotoEventPromptEntryButtonComponent>()->Show(m_events->GetPrompt("prompt.sofa_squad"));
        EXPECT_EQ(way->GetComponent<Button>()->Interactable(), c.open) << c.entryDueIn << " " << c.tickets;
        EXPECT_EQ(way->Find("CTA")->IsActiveSelf(), c.cta) << c.entryDueIn << " " << c.tickets;
        EXPECT_EQ(way->Find("Submitted")->IsActiveSelf(), c.submitted) << c.entryDueIn << " " << c.tickets;
        EXPECT_EQ(way->Find("More")->IsActiveSelf(), c.more) << c.entryDueIn << " " << c.tickets;
        EXPECT_EQ(way->Find("Calculating")->IsActiveSelf(), c.calculating) << c.entryDueIn << " " << c.tickets;
        EXPECT_FALSE(way->Find("Uneven")->IsActiveSelf());
    }
}

TEST_F(PhotoEvents, TheHubListsPromptsWithoutAWaitingEntryFirstThenByWhenTheirEntriesCanBeCollected) {
    GameContext::Instance()->PhotoEventManager = m_events;
    Schedule("lazy_sunday");
    m_events->OnEventPhotoListRecieved(
        {Entry(1, "lazy_sunday", "prompt.sofa_squad", 600), Entry(2, "lazy_sunday", "prompt.sunbathing", 60)});
    std::vector<PhotoEventPromptPtr> prompts = m_events->CurrentPrompts();
    // Goes in at the front, so that its place at the end can only come from the sorter; a stable
    // sort that treated it as equal would leave it first.
    prompts.insert(prompts.begin(), nullptr);
    std::ranges::stable_sort(prompts, PhotoEventPromptHubSorter::Sorter());
    std::vector<std::string> order;
    for (const auto& prompt : prompts) order.push_back(prompt ? prompt->PromptID() : "none");
    ASSERT_EQ(order.size(), 5u);
    // Sunbathing can be collected in 60 seconds and sofa_squad in 600, so the sooner comes first,
    // and the missing prompt goes behind both.
    EXPECT_EQ(std::vector(order.begin() + 2, order.end()),
              (std::vector<std::string>{"prompt.sunbathing", "prompt.sofa_squad", "none"}));
    // The two prompts without an entry rank ahead of those; their order between themselves is left
    // open, so they are checked only for not being one of the other three.
    EXPECT_THAT(std::vector(order.begin(), order.begin() + 2),
                testing::Each(testing::Not(testing::AnyOf("prompt.sunbathing", "prompt.sofa_squad", "none"))));
}

TEST_F(PhotoEvents, OnlyAnEventWithPromptsAndASecondLeftIsCurrent) {
    Schedule("lazy_sunday");
    ASSERT_TRUE(m_events->CurrentEvent());
    EXPECT_EQ(m_events->CurrentPrompts().size(), 4u);
    // The end now equals the virtual time, so not a second is left. The event has started and has
    // its prompts, yet it is no longer current.
    Schedule("lazy_sunday", 0);
    EXPECT_FALSE(m_events->CurrentEvent());
}

TEST_F(PhotoEvents, AnAutoCompositeKeepsShowingTheCurrentEventAndHidesOnceNoneIsCurrent) {
    GameContext::Instance()->PhotoEventManager = m_events;
    Schedule("lazy_sunday");
    const Handle<SceneObject> card = Build(R"({components: [PhotoEventAutoComposite], children: [
        {name: Name, style: Body, textKey: "", components: [EventNameComponent: {text: .}]}]})");
    const auto name = card->GetComponentInChildren<TextGraphic>();
    EXPECT_EQ(name->Text(), "Lazy Sunday");
    // Nothing calls Show here: the composite has to follow the manager's update by itself.
    Schedule("star_quality");
    EXPECT_EQ(name->Text(), "Star Quality");

    // Disabled, it lets the updates pass; enabled again, it catches up.
    card->SetActive(false);
    Schedule("lazy_sunday");
    EXPECT_EQ(name->Text(), "Star Quality");
    card->SetActive(true);
    EXPECT_EQ(name->Text(), "Lazy Sunday");

    // With no current event the card deactivates itself. From then on it lets updates pass like
    // any disabled card, so the next event does not bring it back; something else must activate
    // it.
    Schedule("lazy_sunday", 0);
    EXPECT_FALSE(card->IsActiveSelf());
    Schedule("star_quality");
    EXPECT_FALSE(card->IsActiveSelf());
}

TEST_F(PhotoEvents, APromptCachedBeforeItsEventRanIsBoundToItOnceItIsCurrent) {
    // A known prompt can be fetched before its event runs, but its Event is then null, so callers
    // have to check it. An unknown id gives no prompt at all.
    const auto early = m_events->GetPrompt("prompt.top_cat");
    ASSERT_TRUE(early);
    EXPECT_FALSE(early->Event());
    EXPECT_FALSE(m_events->GetPrompt("prompt.nothing_of_the_sort"));
    Schedule("star_quality");
    const auto bound = m_events->GetPrompt("prompt.top_cat");
    ASSERT_TRUE(bound->Event());
    EXPECT_EQ(bound->Event()->EventID(), "star_quality");
    // It keeps the colours it was first given.
    EXPECT_EQ(bound->Colour().BackgroundColour, early->Colour().BackgroundColour);
}

TEST_F(PhotoEvents, ThePromptsOfAnEventTakeEntriesEvenly) {
    Schedule("lazy_sunday");
    // Sofa_squad now has one entry and the other three prompts have none. It is ahead and must
    // wait, while a prompt that is behind, such as sunbathing, can still take an entry.
    m_events->OnEventPhotoListRecieved({Entry(1, "lazy_sunday", "prompt.sofa_squad", 60)});
    EXPECT_FALSE(m_events->CanSubmit(*m_events->GetPrompt("prompt.sofa_squad")));
    EXPECT_TRUE(m_events->CanSubmit(*m_events->GetPrompt("prompt.sunbathing")));
}

TEST_F(PhotoEvents, TheVotesSendBothSidesOfEachPairOfTheCurrentEvent) {
    Schedule("lazy_sunday");
    // A player's side carries its entry, and with it the event and the prompt; the character's
    // side below has only a photo, so its event has to come from elsewhere.
    const auto side = [](int id, std::string_view event) {
        return Json::Object{{"type", "user_photo"},
                            {"event_data", Entry(id, event, "prompt.sofa_squad", 60)},
                            {"photo_data", Json::Object{{"id", id},
                                                        {"photo_data", R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[]})"},
                                                        {"data_version", 5}}},
                            {"user_name", "Rival"}};
    };
    const Json::Object npc{{"type", "npc_photo"},
                           {"npc_data", Json::Object{{"id", 7},
                                                     {"character_id", 2},
                                                     {"photo_data", R"({"p":"0:1:0","r":"0:0:0","f":[],"c":[]})"},
                                                     {"data_version", 5},
                                                     {"compressed", false}}}};
    // The three pairs are a player of the current event against a character, a player of another
    // event against a character, and two characters.
    m_events->OnVotingQueueRecieved(Json::Array{Json::Object{{"first", side(11, "lazy_sunday")}, {"second", npc}},
                                                Json::Object{{"first", side(12, "star_quality")}, {"second", npc}},
                                                Json::Object{{"first", npc}, {"second", npc}}});
    ASSERT_EQ(m_events->VotingQueue().size(), 3u);
    m_events->VotingQueue()[0].first->Selected = true;
    const Json votes(m_events->GetVoteList());
    // Two sides for each of two pairs: the star_quality pair remains in the queue but sends no
    // votes, because its event is not the current one.
    ASSERT_EQ(votes.Elements().size(), 4u);
    EXPECT_EQ(votes[0], Json(Json::Object{{"type", "user_photo"}, {"id", 11}, {"selected", true}}));
    // The comparison is exact: a character's side that was not chosen is sent as its type alone,
    // with neither an id nor a selected key.
    EXPECT_EQ(votes[1], Json(Json::Object{{"type", "npc_photo"}}));
    EXPECT_EQ(votes[3], Json(Json::Object{{"type", "npc_photo"}}));

    // Two characters' photos stand for a prompt of the event chosen by their ids: 7 + 7 of four prompts is the third.
    const auto prompt = EventVotingScreen::PromptOf(m_events->VotingQueue()[2]);
    ASSERT_TRUE(prompt);
    // 14 divided by four leaves 2, the index of the third prompt. The sum of ids makes the choice
    // repeatable for the same pair.
    EXPECT_EQ(prompt->PromptID(), m_events->CurrentEvent()->EventData()[2]->PromptID);
    // Where one side is a player's entry, the prompt is that entry's own and the ids play no part.
    EXPECT_EQ(EventVotingScreen::PromptOf(m_events->VotingQueue()[0])->PromptID(), "prompt.sofa_squad");
}

}  // namespace
