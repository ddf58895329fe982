/*
 * Tests HUD widgets that depend on the player's wallet, inventory, level or colours. A test builds
 * the widget on a canvas over the running game, changes the server's data, lets the widget read it
 * and checks texts, colours and switches by path. Several widgets read that data only when they
 * are given something to show or become active, so the order of changing and showing is part of
 * what is tested.
 */
#include "HudTest.h"
#include "bake/Bake.h"
#include "engine/canvas/controls/Selectable.h"
#include "game/app/BootEvents.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/features/EventThemeViews.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/hud/items/ItemRewardListingUI.h"
#include "game/hud/items/ItemTagViews.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/items/InventoryManager.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/tags/FrameTag.h"
#include "game/progression/FeatureManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/theme/MasterColourList.h"

namespace {

class HudWidgets : public HudTest {
protected:
    /// Puts one object on a canvas over the HUD.
    SceneObject& Show(std::string_view object) {
        // Sorted above the HUD. A further call puts a new canvas in m_root, and the path helpers
        // below then search only that one.
        m_root = Build(fmt::format("{{components: [Canvas: {{sortOrder: 90}}], children: [{}]}}", object));
        return m_root->Child(0);
    }

    static ItemPtr Item(int id) { return BalancingManager::Get<ItemBalancingData>().GetItemFromID(id); }
    std::string Text(std::string_view path) const { return TextOf(*m_root, path); }
    // Counts the parents as well: an object inside a hidden group is off.
    bool IsOn(std::string_view path) const { return Within(*m_root, path).IsActiveInHierarchy(); }
    // Red means the master colour "alert", compared exactly, so the test follows the colour list
    // and holds no value of its own.
    bool IsRed(std::string_view path) const {
        return Within(*m_root, path).GetComponent<Graphic>()->GetColour() ==
               Ombrel::UI::MasterColourList::Instance()->GetColour("alert").Colour;
    }

    Handle<SceneObject> m_root;
};

TEST_F(HudWidgets, ACostIsRedUntilThePlayerHasIt) {
    const auto price = Show("{prefab: hud/Price}").GetComponent<CostContainerComposite>();
    // One coin short of the price.
    SetWallet(R"("Soft": 119)");
    price->SetCostData(CurrencyType::Soft, 120);
    EXPECT_EQ(Text("Soft/Amount"), "120");
    EXPECT_TRUE(IsRed("Soft/Amount"));
    EXPECT_FALSE(IsOn("Premium"));

    SetWallet(R"("Soft": 120)");
    // The cost is set again so that it is compared with the new balance. Exactly enough already
    // counts as affordable.
    price->SetCostData(CurrencyType::Soft, 120);
    EXPECT_FALSE(IsRed("Soft/Amount"));
    EXPECT_EQ(price->CostData().size(), 1u);

    // 5000 is far beyond the 120 in the wallet, but this cost asks not to be compared with it.
    price->SetCostData({{.CurrencyType = CurrencyType::Soft, .Quantity = 5000, .ForceIgnoreWallet = true}});
    EXPECT_FALSE(IsRed("Soft/Amount"));

    // Unlike SetCostData, this also puts away the views of other currencies, here Soft.
    price->SetCostDataExclusive(CurrencyType::Premium, 20);
    EXPECT_FALSE(IsOn("Soft"));
    EXPECT_EQ(Text("Premium/Amount"), "20");
}

TEST_F(HudWidgets, ItemCostsCompareWithTheInventoryAndReuseTheirViews) {
    SceneObject& price = Show(
        "{prefab: hud/Price, components: [CostBarDisplayComponent: {progressText: Bar}], "
        "children: [{name: Bar, style: Number}]}");
    const auto composite = price.GetComponent<CostContainerComposite>();
    // Joins the active texts in tree order, which shows the count, the order and the content of
    // the views in one comparison.
    const auto shown = [&price] {
        std::string texts;
        for (const auto& text : price.GetComponentsInChildren<TextGraphic>()) texts += text->Text() + ";";
        return texts;
    };
    SetItems(R"("20012": 3, "20013": 12)");

    composite->SetCostData({CostContainerData::OfItem(20012, 10), CostContainerData::OfItem(20013, 10)});
    // The bar's text has spaces around the slash and follows the first cost; the views come after
    // it. The 12 owned of the second item are shown as 10/10, cut to the price.
    EXPECT_EQ(shown(), "3 / 10;3/10;10/10;");
    const int children = price.ChildCount();

    composite->SetCostData(Utils::MakeCostContainer(20013, 15));
    EXPECT_EQ(shown(), "12 / 15;12/15;");
    // One cost now stands where two were, and no child was added or removed: the views are kept
    // for the next cost.
    EXPECT_EQ(price.ChildCount(), children);
}

TEST_F(HudWidgets, OnlyAShortfallOpensItsPopup) {
    std::vector<std::string> triggers;
    // The listener writes to a local list, so it has to be unsubscribed before the test returns,
    // because the flow manager lives on.
    FlowManager::Instance()->OnTrigger.Subscribe(&Hud(),
                                                 [&](const std::string& name, bool) { triggers.push_back(name); });
    SetWallet(R"("Soft": 30, "Premium": 19)");

    // Returns whether the player falls short. This cost can be paid, so no popup may be triggered.
    EXPECT_FALSE(Utils::LaunchPopupIfCantAffordCosts({}, "build_rarity_1"));
    EXPECT_TRUE(triggers.empty());
    EXPECT_TRUE(Utils::LaunchPopupIfCantAffordCosts({}, "cat_xp_upsell"));
    EXPECT_EQ(triggers, std::vector<std::string>{"NotEnoughCurrency"});
    FlowManager::Instance()->OnTrigger.Unsubscribe(&Hud());
}

TEST_F(HudWidgets, APropCellFollowsThePlayerFromPartsToOwning) {
    const auto cell = Show("{prefab: hud/PropAmountCell}").GetComponent<PropDisplayAmountUI>();
    cell->Init(Item(10011), 1);
    // At the start the player already has this prop in use, so neither an amount nor a badge is
    // needed.
    EXPECT_EQ(cell->PropStateValue(), PropState::OwnedEquipped);
    EXPECT_FALSE(IsOn("Amount") || IsOn("Badges"));

    // Item 20013 is the part from which prop 10013 is made. Two are too few, and the third
    // completes it.
    SetItems(R"("20013": 2)");
    cell->Init(Item(20013), 2);
    EXPECT_EQ(cell->PropStateValue(), PropState::NotEnoughShards);
    EXPECT_EQ(Text("Amount"), "×2");
    EXPECT_TRUE(IsOn("Star3") && !IsOn("Star4"));

    SetItems(R"("20013": 3)");
    // The parts have changed, but the cell was told about another prop and keeps its old state.
    // Only its own prop's id makes it look again.
    cell->RefreshIfMatching(10012);
    EXPECT_EQ(cell->PropStateValue(), PropState::NotEnoughShards);
    cell->RefreshIfMatching(10013);
    EXPECT_EQ(cell->PropStateValue(), PropState::EnoughShards);

    SetItems(R"("10013": 1)");
    cell->Init(Item(10013), 1);
    EXPECT_EQ(cell->PropStateValue(), PropState::OwnedUnequipped);
    // Owned but not yet placed, the prop carries the badge for new items and shows its level.
    EXPECT_TRUE(IsOn("Badges/New"));
    EXPECT_EQ(Text("Level"), "Level 1");
}

TEST_F(HudWidgets, ItemViewsTellTheKindsApart) {
    const auto composite = Show(R"({components: [ItemComposite], children: [
        {name: Furniture, components: [ShowIfBlueprintComponent]},
        {name: Plain, components: [ShowIfItemComponent: {includeStickers: false}]},
        {name: Sticker, components: [ShowIfStickerComponent]},
        {name: Strength, image: paw, components: [ItemStrengthIconComponent: {image: ., strengthTierSprites: [star, heart]}]},
        {name: Info, style: Body, textKey: "", components: [ItemShortInfoComponent: {text: .}]}]})")
                               .GetComponent<ItemComposite>();
    // The text names the views that must be on, and each view is looked up in it. "Plain Strength"
    // therefore expects those two on and the other two off.
    const std::pair<int, std::string> cases[] = {
        {10011, "Furniture"},     {20011, "Furniture"},     {30101, "Sticker"},
        {2001, "Plain Strength"}, {2022, "Plain Strength"}, {2023, "Plain"},
    };
    for (const auto& [id, expected] : cases) {
        // The composite passes the item on, and each component decides for itself whether it
        // applies. The same views are used for one item after another, so nothing may be left over
        // from the last.
        composite->Show(Item(id));
        for (const std::string name : {"Furniture", "Plain", "Sticker", "Strength"}) {
            EXPECT_EQ(IsOn(name), expected.find(name) != expected.npos) << id << " " << name;
        }
    }
    for (const auto& [id, info] : {std::pair{2001, "Mother"}, {2002, "Father"}, {2022, "Surprise"}}) {
        composite->Show(Item(id));
        EXPECT_EQ(Text("Info"), info);
    }
}

TEST_F(HudWidgets, ATagsScoreCountsUpUndisturbed) {
    SceneObject& panel = Show(
        "{components: [ItemComposite, ItemTagsComponent: {scoringTags: [Chip]}], "
        "children: [{prefab: hud/TagScore}]}");
    const auto score = panel.GetComponentInChildren<ItemTagQualityComponent>();
    const ItemPtr sofa = Item(10011);
    const int tag = sofa->ItemTags.front();
    panel.GetComponent<ItemComposite>()->Show(sofa);
    // The starting score comes from the player's own copy of the sofa, not from the item's
    // definition.
    const std::string before = std::to_string(InventoryManager::Current().GetInventoryItem(10011)->GetTagScore(tag));
    EXPECT_EQ(Text("Score"), before);

    // Exists only in this test and is not added to the inventory, so a score read from there would
    // still be the old one.
    const auto improved = std::make_shared<InventoryItemData>(10011, 5);
    bool finished = false;
    score->StartRoutine(score->LerpToValue(improved, 1, true, [&] { finished = true; }));
    Play("wait 0.7");
    // Comes 0.7 s into a count that lasts 1 s. Showing the same item again must not throw the
    // number back to its starting value.
    score->Show(sofa);
    EXPECT_NE(Text("Score"), before);
    EXPECT_TRUE(IsOn("Arrow"));

    // Brings the total to 1.2 s, past the end of the count.
    Play("wait 0.5");
    EXPECT_TRUE(finished && !IsOn("Arrow"));
    EXPECT_EQ(Text("Score"), std::to_string(improved->GetTagScore(tag)));
}

TEST_F(HudWidgets, ARewardLineCountsItemsOrParts) {
    const auto line = Show(R"({components: [ItemComposite, ItemRewardListingUI: {composite: ., regularNode: Times,
        blueprintNode: Unit, itemQuantityText: Times, blueprintPartsQuantityLabel: Unit}], children: [
        {name: Times, style: Body, textKey: ""}, {name: Unit, style: Body, textKey: ""}]})")
                          .GetComponent<ItemRewardListingUI>();
    // An ordinary item shows its quantity with a thousands separator.
    line->Initialize(Item(4011), 1200);
    EXPECT_EQ(Text("Times"), "×1,200");
    // This item is a part, so the line shows the unit, in the singular for 1 and the plural for 2.
    line->Initialize(Item(20012), 1);
    EXPECT_EQ(Text("Unit"), "part");
    line->Initialize(Item(20012), 2);
    EXPECT_EQ(Text("Unit"), "parts");
    // The views for the two kinds exclude each other: the earlier quantity must be gone, not just
    // left behind the unit.
    EXPECT_FALSE(IsOn("Times"));
}

TEST_F(HudWidgets, ARequirementChipShowsOneLookAndATrendsAreOptional) {
    const auto chip = Show("{prefab: hud/RequirementChip}").GetComponent<FrameTag>();
    chip->ShowTag({}, 2305, true);
    // The tag the chip shows is in the list, so it takes the look for a tag in the frame.
    chip->CheckTagList({2305});
    EXPECT_TRUE(IsOn("InFrame") && !IsOn("Default"));

    const PhotoRequirement trend{.Source = PhotoRequirement::RequirementSource::Trend};
    Context().PhotoRequirementManager->SetRequirements({std::make_shared<PhotoRequirement>(trend)});
    // Turning this on is enough to change the look; the list does not have to be checked again.
    chip->SetCheckMatchesTrends(true);
    EXPECT_TRUE(IsOn("BonusInFrame") && !IsOn("InFrame"));

    // The tag is no longer in the frame, and then the trend does not matter either.
    chip->CheckTagList({2301});
    EXPECT_TRUE(IsOn("Default") && !IsOn("BonusInFrame"));
    chip->ShowTag({}, -1, true);
    // The list holds the same -1 as the chip, and still this must not count as a match: having no
    // item is a look of its own.
    chip->CheckTagList({-1});
    EXPECT_EQ(chip->CurrentLook(), FrameTag::Look::NoItemEquippedInSanctuary);
}

TEST_F(HudWidgets, AMasterColourGraphicTakesTheWholeColourOnceWhenEnabled) {
    const auto colours = Ombrel::UI::MasterColourList::Instance();
    LoadFields(*colours, Bake::ParseYaml(
                             "overrideColourSets: [{name: Night, overrideColours: {highlight: '#0000FF80'}}]", "test"));
    // Has to come before the graphic is built, since the graphic takes its colour when it is
    // enabled.
    colours->SetActiveOverride("Night");
    // The master colour brings no alpha of its own, and this graphic keeps the set's alpha all the same.
    Show("{name: Dot, tint: white, components: [MasterColourGraphic: {colourID: highlight}]}");
    const Colour night = *Colour::FromHex("#0000FF80");
    EXPECT_EQ(Within(*m_root, "Dot").GetComponent<Graphic>()->GetColour(), night);

    colours->UnsetActiveOverride();
    // Dropping the override does not reach a graphic that is already showing. It keeps the night
    // colour until it is switched off and on again below.
    EXPECT_EQ(Within(*m_root, "Dot").GetComponent<Graphic>()->GetColour(), night);
    Within(*m_root, "Dot").SetActive(false);
    Within(*m_root, "Dot").SetActive(true);
    EXPECT_EQ(Within(*m_root, "Dot").GetComponent<Graphic>()->GetColour(), colours->GetColour("highlight").Colour);
}

TEST_F(HudWidgets, ALockedButtonSaysWhatIsMissingAndOpensWhenThatIsDone) {
    Build(
        "{components: [FeatureManager: {unlockConditions: ["
        "{featureToUnlock: Events, unlock: UserLevel, unlockData: 3},"
        "{featureToUnlock: Breeding, unlock: UserLevel, unlockData: 2}]}]}");
    // Raised by hand because this manager was built after the game had started, too late for the
    // real event.
    BootEvents::OnBootFinished().Raise(false, 0);
    const auto show = [this](std::string_view combinator, std::string_view features) {
        Show(fmt::format(
            R"({{components: [Button, FeatureLockedButton: {{combinator: {}, featuresToCheck: [{}], button: .,
            buttonUnlockedText: Open, buttonLockedText: Shut}}],
            children: [{{name: Open, style: Body, textKey: ""}}, {{name: Shut, style: Body}}]}})",
            combinator, features));
    };
    // Returns the label that is visible and adds " (grey)" when the button cannot be tapped, so
    // text and state are compared together.
    const auto reads = [this] {
        const bool tappable = m_root->GetComponentInChildren<Selectable>()->Interactable();
        return Text(IsOn("Open") ? "Open" : "Shut") + (tappable ? "" : " (grey)");
    };

    // PhotoFeed has no condition here and counts as open, and for Any one open feature is enough.
    show("Any", "Events, PhotoFeed");
    EXPECT_EQ(reads(), "Play");
    show("Any", "Events, Breeding");
    // Both are locked, and the text speaks of the first in the list: Events, at level 3.
    EXPECT_EQ(reads(), "Reach level 3 (grey)");
    show("All", "PhotoFeed, Breeding, Events");
    // All needs each of them. Breeding is the first that is locked, so its level 2 is named
    // although Events needs 3.
    EXPECT_EQ(reads(), "Reach level 2 (grey)");

    // Level 3 meets both conditions. The manager is then made to check at once, and the button is
    // built again to read the result.
    Admin("debug_user_xp", R"({"level": 3, "xp": 0})");
    Context().FeatureManager->ForceCheckFeatures();
    show("All", "PhotoFeed, Breeding, Events");
    // The local back end always runs a photo event and a leaderboard.
    EXPECT_EQ(reads(), "Play");
}

TEST_F(HudWidgets, TheSocialFeedAndRehomingWaitForTheirFeatures) {
    Build(
        "{components: [FeatureManager: {unlockConditions: ["
        "{featureToUnlock: PhotoFeed, unlock: UserLevel, unlockData: 3},"
        "{featureToUnlock: Rehoming, unlock: UserLevel, unlockData: 3}]}]}");
    BootEvents::OnBootFinished().Raise(false, 0);
    const auto hudShows = [](std::string_view path) { return Within(Hud().Object(), path).IsActiveInHierarchy(); };
    // The corner looks again only as it shows again.
    EXPECT_TRUE(hudShows("Club/SocialFeed"));
    // Leaving for another screen and coming back makes the corner show again, and only then does
    // it notice the lock.
    Play("tap SocialFeed\nwait-view SocialFeedScreen\nback\nwait-view SanctuaryScreen\nwait 0.5");
    EXPECT_FALSE(hudShows("Club/SocialFeed"));

    Play("tap \"Cats\"\nwait-view CatCollectionScreen\nwait 0.5");
    const auto& screen = FlowManager::Instance()->CurrentView()->Object();
    EXPECT_FALSE(Within(screen, "NormalHeader/Rehome").IsActiveSelf());
    EXPECT_TRUE(Within(screen, "NormalHeader/RehomeLocked").IsActiveSelf());

    // Rehoming opens at once on the open screen.
    Admin("debug_user_xp", R"({"level": 3, "xp": 0})");
    // The screen stays open from here on, so the swap of the two buttons must come from the check
    // itself.
    Context().FeatureManager->ForceCheckFeatures();
    EXPECT_TRUE(Within(screen, "NormalHeader/Rehome").IsActiveSelf());
    EXPECT_FALSE(Within(screen, "NormalHeader/RehomeLocked").IsActiveSelf());
}

TEST_F(HudWidgets, AThemeShowsItsOwnColoursAndHidesAFlavourItLacks) {
    SceneObject& banner = Show(R"({tint: black, components: [EventThemeComposite,
        SagaMapThemeColourComponent: {graphic: ., colourToUse: Banner}], children: [
        {name: Flavour, image: star, components: [SagaMapEventFlavourComponent: {flavourImage: ., iconToUse: 9}]}]})");
    banner.GetComponent<EventThemeComposite>()->Show(EventTheme::Witches);
    // The banner was tinted black when built, so this colour can only come from the theme.
    EXPECT_EQ(banner.GetComponent<Graphic>()->GetColour(), Colour::FromHex("#5E3A8C"));
    // Only the graphic is disabled. The theme has no icon for this slot, and without this the star
    // from the scene would stay visible.
    EXPECT_FALSE(Within(banner, "Flavour").GetComponent<Graphic>()->IsEnabled());
}

}  // namespace
