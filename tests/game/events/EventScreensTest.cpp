/*
 * Plays the event hub, the photo contest, the voting screen and the inbox through scripted input,
 * then checks what their objects show. Play() runs taps, waits and admin requests that change the
 * server's state; the tests then read texts, active flags, animator states and screen positions
 * straight from the live views. Some tests build a single prefab or row instead, where no whole
 * screen is needed. Waits are part of the checks: several look at a state that lasts a short time,
 * so the order of steps and reads matters.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/BootEvents.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/StickerDatabase.h"
#include "game/events/EventHUBScreen.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/inbox/InboxTab.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventPopups.h"
#include "game/events/photo/PvpHubScreen.h"
#include "game/hud/HudTest.h"
#include "game/hud/badges/BadgingManager.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/IInboxNews.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/items/ItemViews.h"
#include "game/progression/FeatureManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/backend/services/events/LimitedTimeEvent.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/BuildObject.h"

namespace {

/// The event screens in the running game, against the real server.
class EventScreens : public HudTest {
protected:
    // Looks on the object of whichever view is current at the moment of the call, so it belongs
    // after the wait-view that brings the screen up.
    template <class T>
    static Handle<T> Current() {
        return FlowManager::Instance()->CurrentView()->Object().template GetComponent<T>();
    }
    /// The items of a type, least rare first.
    static std::vector<std::shared_ptr<const Balancing::ItemData>> Collection(int id) {
        // An item belongs to the collection by its type or by one of its theme tags, so the same
        // helper serves both the stickers and a season's themed furniture.
        auto items = BalancingManager::Get<ItemBalancingData>().FindAll([id](const Balancing::ItemData& item) {
            return item.CheckItemIsOfType(id) || std::ranges::find(item.ItemThemeTags, id) != item.ItemThemeTags.end();
        });
        // The sort is stable, so items of equal rarity keep the order in which the table gave
        // them. The tests pair item i with slot i, which works while the screen orders its slots
        // in the same way.
        std::ranges::stable_sort(items, {}, [](const auto& item) { return item->Rarity; });
        return items;
    }
    static FeaturedCollection& ShownCollection() {
        return *Current<EventHUBScreen>()->Object().GetComponentInChildren<FeaturedCollection>();
    }
    static std::vector<Handle<FeaturedItemElement>> Slots() {
        return Current<EventHUBScreen>()->Object().GetComponentsInChildren<FeaturedItemElement>();
    }
    // Reads the picture's own active flag, whatever its parents' are. A picture that is not found
    // makes at(0) throw, so a renamed child fails the test instead of passing for a hidden one.
    static bool Shows(const FeaturedItemElement& slot, std::string_view picture) {
        return slot.Object().FindAll(picture).at(0)->IsActiveSelf();
    }
};

TEST_F(EventScreens, TheFeaturedCollectionShowsOwnedItemsAndRevealsANewOneOnce) {
    // The season's collection is furniture that a new player has placed already: the stickers are a collection too.
    const auto items = Collection(ItemTypeID::Sticker);
    ASSERT_GE(items.size(), 3u);
    // Two stickers that the player lacks arrive as new ones, and the first is seen somewhere else.
    std::vector<std::size_t> lacking;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (InventoryManager::Current().GetItemQuantity(items[i]->ID) == 0) lacking.push_back(i);
    }
    // Three lacking stickers are needed, one for each role: owned and already seen, owned and new,
    // and still missing.
    ASSERT_GE(lacking.size(), 3u);
    const std::size_t seen = lacking[0], fresh = lacking[1], missing = lacking[2];
    SetItems(fmt::format(R"("{}": 1, "{}": 2)", items[seen]->ID, items[fresh]->ID));
    // Takes the first sticker off the badge list, which is what makes it a seen one. The second
    // stays unseen, as the next line makes sure, or there would be no reveal to test.
    Context().BadgingManager->ClearItemFromBadgeList(items[seen]->ID);
    ASSERT_FALSE(Context().BadgingManager->HaveSeenItem(items[fresh]->ID));
    Play("trigger GoToEventHub\nwait-view EventHUBScreen\nwait 0.2");
    ShownCollection().Show(ItemTypeID::Sticker);

    auto slots = Slots();
    ASSERT_EQ(slots.size(), items.size());
    for (const std::size_t i : {seen, fresh}) {
        EXPECT_TRUE(Shows(*slots[i], "Discovered")) << i;
        EXPECT_FALSE(Shows(*slots[i], "Undiscovered")) << i;
    }
    EXPECT_FALSE(Shows(*slots[missing], "Discovered"));
    EXPECT_TRUE(Shows(*slots[missing], "Undiscovered"));
    // Those owned from the start plus the two just given. With 20 stickers of which 18 were
    // lacking, the count would read 4/20.
    const auto owned = items.size() - lacking.size() + 2;
    EXPECT_EQ(TextOf(Current<EventHUBScreen>()->Object(), "Head/Count"), fmt::format("{}/{}", owned, items.size()));
    // This has to be read soon after Show, while the reveal's clip still runs; the one-second wait
    // comes further down for that reason.
    EXPECT_TRUE(slots[fresh]->Object().GetComponent<ClipPlayer>()->IsPlaying()) << "a new item is revealed";
    EXPECT_FALSE(slots[seen]->Object().GetComponent<ClipPlayer>()->IsPlaying()) << "a seen one is not";
    // Showing the collection has itself marked the new sticker as seen, and so the second Show
    // below does not reveal it again.
    EXPECT_TRUE(Context().BadgingManager->HaveSeenItem(items[fresh]->ID));

    // Lets the reveal run out. A clip that plays after the next Show is then a second reveal, not
    // the rest of the first.
    Play("wait 1");
    // A sticker's pictures are its own, and its undiscovered one before the player has it.
    const auto picture = [&](std::size_t i, std::string_view which) {
        // A picture without a sprite reads "none", so the comparison fails with a readable name
        // instead of following a null sprite.
        const auto& sprite = slots[i]->Object().FindAll(which).at(0)->GetComponent<ImageGraphic>()->GetSprite();
        return sprite ? sprite->Name() : std::string("none");
    };
    const auto* had = StickerDatabase::Instance()->GetSticker(items[fresh]->ID);
    const auto* lacked = StickerDatabase::Instance()->GetSticker(items[missing]->ID);
    ASSERT_TRUE(had && lacked);
    EXPECT_EQ(picture(fresh, "Discovered"), had->SpriteResource.AssetName());
    EXPECT_EQ(picture(missing, "Undiscovered"), lacked->UndiscoveredSpriteResource.AssetName());
    // Were the two resources the same, the check of the undiscovered picture could not tell which
    // of them the slot had used.
    EXPECT_NE(lacked->UndiscoveredSpriteResource, lacked->SpriteResource);
    ShownCollection().Show(ItemTypeID::Sticker);
    EXPECT_FALSE(slots[fresh]->Object().GetComponent<ClipPlayer>()->IsPlaying()) << "only once";
    EXPECT_TRUE(Shows(*slots[fresh], "Discovered"));

    // A smaller collection reuses the first slots and hides the rest.
    const int furniture = Context().ScheduledEventManager->ThemedEvent->FeaturedCollection();
    const auto fewer = Collection(furniture);
    // The smaller collection must really be smaller, or no slot would be left over to hide.
    ASSERT_LT(fewer.size(), items.size());
    ShownCollection().Show(furniture);
    const auto shown = std::ranges::count_if(Slots(), [](const auto& slot) { return slot->Object().IsActiveSelf(); });
    EXPECT_EQ(shown, static_cast<long>(fewer.size()));
}

// A season whose collection names no item type leaves the collection that the hub showed before.
TEST_F(EventScreens, ACollectionThatNamesNoItemTypeLeavesTheShownOneAsItWas) {
    Play("trigger GoToEventHub\nwait-view EventHUBScreen\nwait 0.2");
    const auto hub = Current<EventHUBScreen>();
    const std::string before = TextOf(hub->Object(), "Head/Count");
    // An empty collection would read 0/0 both before and after, and the comparison at the end
    // would prove nothing.
    ASSERT_NE(before, "0/0");
    const auto& themed = Context().ScheduledEventManager->ThemedEvent;
    // The event is updated in place with its own id, start and end, so its identity and running
    // time stay the same while its featured collection becomes 987654.
    themed->UpdateFromLTE(*Ombrel::Solvane::Services::LimitedTimeEvent::CreateFromDataTree(
        Json::Object{{"id", themed->ID()},
                     {"hash", "h"},
                     {"type", 258},
                     {"start_time", themed->Start().ToUnixSeconds()},
                     {"end_time", themed->End().ToUnixSeconds()},
                     {"data", Json::Object{{"event_type_id", 4}, {"featured_collection_type", 987654}}}}));
    // Makes the open hub take up the changed event, as it does when it comes back into focus.
    hub->OnFocusRegained();
    EXPECT_EQ(TextOf(hub->Object(), "Head/Count"), before);
}

// An entry's results popup that the flow will not open ends the claims, so that the hub's actions work again, and a
// later change of the event claims what is left.
TEST_F(EventScreens, AClaimWhoseResultsPopupDoesNotOpenLetsTheHubActAgain) {
    // Enters a photo from start to finish, because the claim under test needs a real entry on the
    // server. The closing admin request sets claimed_at to 4102444800, the start of 2100 in Unix
    // seconds, far beyond the time that the test then advances to.
    Play(R"(trigger GoToPvPHub
wait-view PvpHubScreen
wait 2
tap "Enter a photo"
wait-view PhotoCustomiseScreen
wait 8
tap "Next"
wait 1
tap "Next"
wait-view PhotoEditScreen
wait 1.5
tap TakePhoto
wait 2
tap Next
wait-view PhotoSubmitScreen
wait 3
tap "Continue"
wait-view RewardPopup
tap "Collect"
wait-view PvpHubScreen
wait 2
admin POST debug_daily_login {"claimed_day": 0, "claimed_at": 4102444800, "claimed_bonus": true})");
    const auto hub = Current<PvpHubScreen>();
    ASSERT_EQ(Context().PhotoEventManager->GetPendingRewards().size(), 1u);
    // The override must be in place before the clock moves on, since the claim fires its trigger
    // once the entry is due. It sends that trigger to a name under which no results popup opens.
    VoskFlowManager::Instance()->AddTriggerOverride("GoToSubmissionRewards", "NoResultsPopup");
    // 86500 seconds are a day and 100 seconds. The wait after it gives the claim time to start,
    // miss its popup and end.
    Play("advance 86500\nwait 6");
    EXPECT_EQ(FlowManager::Instance()->CurrentViewName(), "PvpHubScreen");
    EXPECT_FALSE(hub->Claiming()) << "the claims end once the popup does not come";
    // Goes beyond the flag: the hub's button must respond to a tap again, and the way back must
    // lead to the hub.
    Play("tap \"Leaderboard\"\nwait-view LeaderboardPopup\nback\nwait-view PvpHubScreen");
}

TEST_F(EventScreens, TheHubsWaysInAreGreyAndSayWhatIsMissingWhileTheirFeaturesAreLocked) {
    // Puts conditions of the test's own in place: Events opens at level 3 and EventMap at level 4.
    // The object is built before the boot's end is raised, so that the features are decided by
    // these conditions.
    Build(
        "{components: [FeatureManager: {unlockConditions: ["
        "{featureToUnlock: Events, unlock: UserLevel, unlockData: 3},"
        "{featureToUnlock: EventMap, unlock: UserLevel, unlockData: 4}]}]}");
    BootEvents::OnBootFinished().Raise(false, 0);
    Play("trigger GoToEventHub\nwait-view EventHUBScreen\nwait 0.2");
    const auto hub = Current<EventHUBScreen>();
    // Reads a card's button as the player sees it: the text of whichever of its two labels is
    // active, with " (grey)" added when it cannot be pressed. One comparison thus covers both
    // wording and state.
    const auto reads = [&](std::string_view card) {
        SceneObject& go = *hub->Object().FindAll(fmt::format("{}/Go", card)).at(0);
        const auto shown = go.FindAll("Label").at(0)->IsActiveSelf() ? "Label" : "Locked";
        return TextOf(go, shown) + (go.GetComponent<Selectable>()->Interactable() ? "" : " (grey)");
    };
    EXPECT_EQ(reads("Chapter"), "Reach level 4 (grey)");

    // Unlocking one while the hub is open opens its way in at once.
    Admin("debug_user_xp", R"({"level": 4, "xp": 0})");
    // The request changes the level on the server; this call has the features checked at once.
    // Level 4 meets both conditions, so both cards read "Open" although the hub was never closed.
    Context().FeatureManager->ForceCheckFeatures();
    EXPECT_EQ(reads("Chapter"), "Open");
    EXPECT_EQ(reads("Contest"), "Open");
}

// The schedule tells of a change before it has settled: the hub redraws two frames later.
TEST_F(EventScreens, ThePhotoEventHubRedrawsTwoFramesAfterTheScheduleChanges) {
    Play("trigger GoToPvPHub\nwait-view PvpHubScreen\nwait 0.5");
    const auto hub = Current<PvpHubScreen>();
    const auto tab = hub->Object().GetComponentsInChildren<HubTab>().at(0);
    ASSERT_EQ(tab->State(), HubTab::TabState::Active);
    // Serves as a marker. The tab was Active, and a redraw sets it to Active again, so as long as
    // it reads Calculating the hub has not redrawn.
    tab->ChangeState(HubTab::TabState::Calculating);

    Context().PhotoEventManager->OnPhotoEventsUpdated.Raise();
    // Raising the event must not redraw within the call, nor by the end of the first frame. The
    // check for the redraw comes after the third step.
    EXPECT_EQ(tab->State(), HubTab::TabState::Calculating);
    GetDriver().Step();
    EXPECT_EQ(tab->State(), HubTab::TabState::Calculating);
    GetDriver().Step();
    GetDriver().Step();
    EXPECT_EQ(tab->State(), HubTab::TabState::Active) << "the prompt has no entry waiting";
}

TEST_F(EventScreens, TheVoteCaptionStandsClearOfTheGlowUnderItsLastLine) {
    // The two sizes differ in shape, about 2.17 to 1 and 1.78 to 1, and so lay the card out
    // differently.
    for (const char* size : {"1624x750", "1280x720"}) {
        SCOPED_TRACE(size);
        Play(fmt::format("resize {}\ntrigger GoToPvPHub\nwait-view PvpHubScreen\nlanguage french\nwait 0.5", size));
        const auto hub = Current<PvpHubScreen>();
        const auto caption = hub->Object().FindAll("VoteCard/Text");
        const auto glow = hub->Object().FindAll("VoteCard/VoteCTA");
        // Guards the calls of front() below, which are undefined on an empty vector.
        ASSERT_FALSE(caption.empty() || glow.empty());
        // The caption's box holds its three lines in French.
        EXPECT_GE(RectTransform::Of(*caption.front()).ScreenRect().Min().y,
                  RectTransform::Of(*glow.front()).ScreenRect().Max().y);
    }
}

TEST_F(EventScreens, TheNextPairOfPhotosComesInByTheVotingScreensAnimator) {
    Play("trigger GoToPvPHub\nwait-view PvpHubScreen\nwait 2\ntap \"Vote\"\nwait-view EventVotingScreen\nwait 2");
    const auto pair = Current<EventVotingScreen>()->Object().FindAll("Pair").at(0)->GetComponent<Animator>();
    EXPECT_TRUE(pair->CurrentState().IsName("Shown"));
    // The vote is followed by a four-second hold. At 4.1 seconds the count already reads 2/5 while
    // the animator is still in Next; the 0.6 seconds below bring it back to Shown. Longer waits
    // here would miss the Next state.
    Play("tap Pair/A\nwait 4.1\nexpect \"2/5\"");
    EXPECT_TRUE(pair->CurrentState().IsName("Next")) << "four seconds after a vote";
    Play("wait 0.6");
    EXPECT_TRUE(pair->CurrentState().IsName("Shown"));
}

TEST_F(EventScreens, ReadFromTheRightTheVotesCountStandsOnTheLeftOfThePrompt) {
    Play("trigger GoToPvPHub\nwait-view PvpHubScreen\nwait 2\ntap \"Vote\"\nwait-view EventVotingScreen\nwait 2");
    const auto& screen = Current<EventVotingScreen>()->Object();
    const auto x = [&](std::string_view part) {
        return RectTransform::Of(*screen.FindAll(part).at(0)).ScreenRect().Centre().x;
    };
    // English comes twice, so the last pass shows that the order turns back after Arabic, and the
    // game is left in English.
    for (const std::string language : {"english", "arabic", "english"}) {
        Play("language " + language + "\nwait 0.1");
        // Comparing with the language checks both directions at once: the count must be left of
        // the name in Arabic and must not be in English.
        EXPECT_EQ(x("Prompt/Count") < x("Prompt/Name"), language == "arabic") << language;
    }
}

TEST_F(EventScreens, TheOlderLeaderboardRowSpellsOutTheRankAndLikesAndMarksThePlayersOwn) {
    // The row stands alone, with three empty texts bound to its fields, so no leaderboard or
    // server data is involved.
    const auto row = BuildObject(
                         "{components: [OLDLeaderboardEntry: {rank: Rank, name: Name, score: Score}], children: ["
                         "{name: Rank, textKey: \"\"}, {name: Name, textKey: \"\"}, {name: Score, textKey: \"\"}]}")
                         ->GetComponent<OLDLeaderboardEntry>();
    const auto text = [&](std::string_view name) {
        return row->Object().FindAll(name).at(0)->GetComponent<TextGraphic>();
    };
    // Rank and score arrive as finished strings, and the row adds the words around them: "3"
    // becomes "Rank 3" and "1,250" becomes "1,250 Likes". The last argument says whether the row
    // is the player's own.
    row->Show("3", "Biscuit Club 13", "1,250", false);
    EXPECT_EQ(text("Rank")->VisibleText(), "Rank 3");
    EXPECT_EQ(text("Name")->VisibleText(), "Biscuit Club 13");
    EXPECT_EQ(text("Score")->VisibleText(), "1,250 Likes");
    EXPECT_EQ(text("Name")->GetColour(), Colour(0.158f, 0.153f, 0.134f, 1));
    // The same row is used again for the player's own entry, so the colour must replace the one
    // set by the first Show, on all three texts.
    row->Show("1", "Whiskers", "9,000", true);
    for (const auto name : {"Rank", "Name", "Score"}) EXPECT_EQ(text(name)->GetColour(), Colour(1, 0, 1, 1)) << name;
}

TEST_F(EventScreens, ReadFromTheRightPagesTurnLeftwardsAndAPartStarFillsFromItsRight) {
    const auto root = Build(R"(
        components: [Canvas]
        children: [{name: Nav, prefab: events/PagingNav}, {name: Stars, prefab: events/Stars, offset: [0, -200]}])");
    const auto x = [&](std::string_view part) {
        return RectTransform::Of(*root->FindAll(part).at(0)).ScreenRect().Centre().x;
    };
    // Measured once, before any change of language, so the buttons are held to the same frame in
    // both directions.
    const Rect nav = RectTransform::Of(*root->Find("Nav")).ScreenRect();
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        const bool rtl = language == "arabic";
        EXPECT_EQ(x("Nav/Next") < x("Nav/Prev"), rtl) << language;
        for (const auto part : {"Nav/Prev", "Nav/Next"}) {
            const Rect button = RectTransform::Of(*root->FindAll(part).at(0)).ScreenRect();
            // Half a pixel of tolerance absorbs rounding in the layout. Without this pair of
            // checks the buttons could swap sides and still end up outside the bar.
            EXPECT_GE(button.Min().x, nav.Min().x - 0.5f) << language << " " << part;
            EXPECT_LE(button.Max().x, nav.Max().x + 0.5f) << language << " " << part;
        }
        // A negative horizontal scale mirrors the fill, which makes a part star fill from its
        // right. The world scale counts mirroring by a parent as well as by the fill itself.
        EXPECT_EQ(root->FindAll("Stars/Star5/Fill").at(0)->WorldScale().x < 0, rtl) << language;
    }
    Play("language english");
}

TEST_F(EventScreens, ReadFromTheRightAVotedPhotosOwnerAndShareChangeSides) {
    const auto root = Build("{components: [Canvas], children: [{name: Side, prefab: events/VoteSide}]}");
    const auto x = [&](std::string_view part) {
        return RectTransform::Of(*root->FindAll(part).at(0)).ScreenRect().Centre().x;
    };
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        // In English the owner stands left of the share, so the comparison is false there and true
        // in Arabic.
        EXPECT_EQ(x("Card/Owner") > x("Card/Share"), language == "arabic") << language;
    }
    Play("language english");
}

// A gift shows its currencies as amounts, its props in prop cells with their number, its other items by name and its
// cats as cards; a view that shows another message afterwards keeps only what that one brings.
TEST_F(EventScreens, AnInboxGiftShowsEachKindOfGiftInAViewOfItsOwn) {
    // Empties the inbox first, so that the message posted next is the single one and the check for
    // exactly one view holds.
    Play("admin DELETE debug_inbox {}");
    // The inventory joins its entries with "-", each an item id and an amount: 20011:2 is two of
    // item 20011. The negative offset starts the message a minute ago, so it is already open.
    Play(
        R"(admin POST debug_inbox {"data": {"type": 2, "title": "Gifts", "premium_currency": 5, "user_energy": 10, "inventory": "20011:2-2001:1-10011:1-10012:1", "cat_id_list": "Marmalade"}, "start_offset": -60})");
    Play("trigger GoToSettings\nwait-view SettingsPopup\nwait 1");
    const auto& popup = FlowManager::Instance()->GetTopMostPopup()->Object();
    const auto views = popup.GetComponentsInChildren<InboxMessageUI>();
    ASSERT_EQ(views.size(), 1u);
    const SceneObject& view = views[0]->Object();
    // Reads the view afresh at each call, so the same helper describes the first gift and the one
    // that replaces it.
    const auto shown = [&] {
        struct {
            std::vector<std::string> amounts, cats;
            std::vector<std::pair<int, int>> props;
            std::size_t items = 0;
        } gifts;
        for (const auto& amount : view.GetComponentsInChildren<InboxItemComponent>())
            gifts.amounts.push_back(TextOf(amount->Object(), "Label"));
        for (const auto& prop : view.GetComponentsInChildren<PropDisplayAmountUI>())
            gifts.props.emplace_back(prop->ItemData()->ID, prop->CurrentAmount());
        // Adds one for each item whose object has no prop amount, so the props listed above are
        // not counted a second time as plain items.
        for (const auto& item : view.GetComponentsInChildren<ItemComposite>())
            gifts.items += !item->Object().GetComponent<PropDisplayAmountUI>();
        for (const auto& cat : view.GetComponentsInChildren<CatComposite>())
            gifts.cats.push_back(TextOf(cat->Object(), "Name"));
        return gifts;
    };
    const auto first = shown();
    EXPECT_EQ(first.amounts, (std::vector<std::string>{"5", "10"}));
    // Three of the four inventory entries are props. The remaining one, 2001:1, accounts for the
    // single plain item.
    EXPECT_EQ(first.props, (std::vector<std::pair<int, int>>{{20011, 2}, {10011, 1}, {10012, 1}}));
    EXPECT_EQ(first.items, 1u);
    EXPECT_EQ(first.cats, std::vector<std::string>{"Marmalade"});

    // The message's data is a string that itself holds JSON, hence the escaped quotes. Its wide
    // span of dates keeps it current whenever the test runs.
    const auto message = InboxMessage::Load(Json::Parse(R"({"id": 9, "start_time": "2020-01-01T00:00:00Z",
        "end_time": "2099-01-01T00:00:00Z", "data": "{\"type\": 2, \"inventory\": \"10013:1\"}"})")
                                                .AsObject());
    // The first gift's cells must go before the view is filled again. Otherwise its amounts, props
    // and cat could still be found beside the new prop.
    views[0]->RemoveCollectedItems();
    views[0]->Initialize(message, popup.GetComponentInChildren<InboxTab>());
    const auto second = shown();
    EXPECT_TRUE(second.amounts.empty());
    EXPECT_EQ(second.props, (std::vector<std::pair<int, int>>{{10013, 1}}));
    EXPECT_EQ(second.items, 0u);
    EXPECT_TRUE(second.cats.empty());
}

// A gift's cats are told of once the server has answered, in their order, and again after a later wait.
TEST_F(EventScreens, AGiftsCatsAreToldOfOnceCollectedAndTheHomeWelcomesThem) {
    Play("admin DELETE debug_inbox {}");
    // The names in the cat list are parted by "--", while an inventory's entries are parted by a
    // single "-".
    Play(
        R"(admin POST debug_inbox {"data": {"type": 2, "title": "Friends", "body": "Two of them.", "cat_id_list": "Marmalade--Patches"}, "start_offset": -60})");
    std::vector<std::string> told;
    // The handler writes to told by reference. Declared after told, the listener is destroyed
    // before it when the test ends.
    const Tracked listener;
    IInboxNews::OnCatRewarded().Subscribe(
        &listener, [&](const std::shared_ptr<const CatData>& cat) { told.push_back(cat ? cat->Name() : "none"); });
    // Taken before the collection, so the check for two more cats does not depend on how many the
    // player starts with.
    const auto owned = VOSKUser::Current()->OwnedCats().size();
    Play("trigger GoToSettings\nwait-view SettingsPopup\nwait 1\ntap \"Collect\"\nwait 2");
    // Opening the tab waited once before the collection, with no gift cats yet.
    EXPECT_EQ(told, (std::vector<std::string>{"Marmalade", "Patches"}));
    EXPECT_EQ(VOSKUser::Current()->OwnedCats().size(), owned + 2);
    Play("back\nwait-view SanctuaryScreen\nwait 1");
    // Being told of a cat and owning it are not enough: it must also have an agent in the home.
    // The list can hold empty entries, so the search tests an agent before reading its data.
    const auto& agents = Context().Sanctuary3DScreen->SanctuaryCats();
    for (const std::string name : {"Marmalade", "Patches"}) {
        EXPECT_TRUE(std::ranges::any_of(agents, [&](const auto& agent) {
            return agent && agent->Data()->Name() == name;
        })) << name;
    }
}

}  // namespace
