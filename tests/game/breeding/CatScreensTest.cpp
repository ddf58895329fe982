/*
 * Plays through the cat popups the way a player would (collection, level-up, rehoming, renaming,
 * lineage, profile and almanac) and checks the result on three sides: what the screen shows, what
 * the model holds and which requests went out. A test sets its stage with admin calls, drives the
 * UI with scripts given to Play, then reads Drive::Screen, VOSKUser and m_gameServer. The waits in
 * the scripts are part of the order, since a check made too early would see the state before the
 * tap. Raising the user's level opens a popup of its own, which has to be tapped away before the
 * script can go on.
 */
#include <gmock/gmock.h>

#include "driver/Screen.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/input/Input.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Scenes.h"
#include "game/balancing/content/GeneTables.h"
#include "game/breeding/cats/almanac/AlmanacPopup.h"
#include "game/breeding/cats/collection/CatCollectionScreen.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/breeding/cats/lineage/LineagePopups.h"
#include "game/breeding/cats/profile/CatProfileParts.h"
#include "game/breeding/cats/profile/CatProfilePopup.h"
#include "game/breeding/cats/rehome/RehomePopups.h"
#include "game/breeding/cats/views/CatLevelViews.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/gameserver/services/CatServices.h"
#include "game/model/PlayerScreensTest.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/touch/VFXOnClick.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/BakedBalancing.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The helpers keep no state of their own. Each call looks at the running game afresh, so the same
// helper can be called before and after a step to see what that step changed.
class CatScreens : public PlayerScreensTest {
protected:
    // Posts one admin request per ID, in the order given. That order matters to tests that sort by
    // newest: after {"Marmalade", "Suki"} Suki counts as the newer cat.
    void AddCats(std::initializer_list<std::string_view> customIDs) {
        for (const auto id : customIDs)
            Play(fmt::format(R"(admin POST debug_cat_custom {{"cat_custom_id":"{}"}})", id));
        // One wait serves the whole batch, after which Named can find the new cats.
        Play("wait 0.5");
    }

    // Searches the cats owned at the time of the call and gives null when none has the name. The
    // rehoming tests rely on that null to tell that a cat has left, so a pointer or ID that is
    // needed afterwards must be taken beforehand.
    static CatPtr Named(std::string_view name) {
        for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
            if (cat->Name() == name) return cat;
        }
        return nullptr;
    }

    /// The method and path of each request about cats, after the start.
    std::vector<std::string> CatRequests() const {
        std::vector<std::string> requests;
        for (const auto& request : m_gameServer.Requests()) {
            if (request.Path().find("/cats/") != std::string_view::npos) {
                // Cutting at the last "/cats/" drops whatever comes before it, so a DELETE whose
                // path ends in /cats/12 becomes "DELETE /cats/12". The list keeps the order of
                // sending, which lets a test check sequence as well as number.
                requests.push_back(request.method + " " +
                                   std::string(request.Path().substr(request.Path().rfind("/cats/"))));
            }
        }
        return requests;
    }

    // Answers for whatever popup is on top at this moment, so the popup has to be open before the
    // call.
    template <class View>
    static Handle<View> Top() {
        return FlowManager::Instance()->GetTopMostPopup().template As<View>();
    }

    static Handle<SceneObject> In(const Handle<UIPopup>& popup, std::string_view path) {
        return popup->Object().Find(path);
    }

    void OpenCollection() { Play("tap \"Cats\"\nwait-view CatCollectionScreen\nwait 0.5"); }

    /// The collection's cell that shows the cat.
    static Handle<CatCollectionItem> CellOf(const CatData& cat) {
        for (const auto& cell : Scenes::FindComponents<CatCollectionItem>()) {
            // A cell that is switched off is passed over even if it still reports showing the cat.
            // When the list has no active cell for the cat, the result is null.
            if (cell->Object().IsActiveInHierarchy() && cell->IsShowing(cat)) return cell;
        }
        return nullptr;
    }
};

TEST_F(CatScreens, ALevelUpPreselectsTheHighestAffordableLevelSendsOneRequestAndShowsTheActiveSkillFirst) {
    // Levels 2 to 4 cost 65 treats and 95 coins together; level 5 would need 40 treats more.
    Play(R"(admin POST debug_user_xp {"level":3,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            admin POST debug_wallet {"CatXP":65,"Soft":95}
            wait 0.5)");
    // No cat has been added here, so the first owned cat is one that the player starts with.
    const CatPtr hugo = VOSKUser::Current()->OwnedCats().front();
    Open<CatLevelUpPopup::EnterParams>("GoToCatLevelUpPopup", "CatLevelUpPopup", hugo->ID());
    const auto popup = Top<CatLevelUpPopup>();
    ASSERT_TRUE(popup) << FlowManager::Instance()->GetTopmostPopupName();
    // The wallet holds exactly the price of three levels, so the preselected target is 4 and not
    // merely the next level, 2.
    EXPECT_EQ(popup->TargetLevel(), 4);
    EXPECT_EQ(hugo->GetCatSkill(SkillTypes::ACTIVE)->SkillLevel(), -1);

    // Counted after the popup has opened, so that requests made on the way there do not blur the
    // check that levelling up sends exactly one.
    const size_t before = m_gameServer.Requests().size();
    Play("tap LevelUp\nwait 3");
    ASSERT_EQ(CatRequests().size(), 1u);
    const auto sent = m_gameServer.Requests().back();
    // Three levels are bought in a single request that names the level to reach, not in one
    // request per level.
    EXPECT_EQ(Json::Parse(sent.body)["level_up_target_level"], 4);
    EXPECT_EQ(m_gameServer.Requests().size(), before + 1);
    EXPECT_EQ(hugo->Level(), 4);

    // Evaluated anew on each call, because the same panel shows first one skill and then the
    // other.
    const auto panelShows = [&](std::string_view mark) {
        return In(popup, "SafeArea/Window/Body/SkillPanel/" + std::string(mark))->IsActiveSelf();
    };
    // IsActiveSelf says nothing about the parents. The panel is therefore checked first, as an
    // active mark inside a hidden panel would prove nothing.
    ASSERT_TRUE(In(popup, "SafeArea/Window/Body/SkillPanel")->IsActiveSelf());
    EXPECT_TRUE(panelShows("ActiveMark"));
    EXPECT_FALSE(panelShows("PassiveMark"));
    // The first Continue swaps the active skill for the passive one on the same panel, and the
    // second leaves the popup.
    Play("tap Continue\nwait 0.5");
    EXPECT_TRUE(panelShows("PassiveMark"));
    EXPECT_FALSE(panelShows("ActiveMark"));
    Play("tap Continue\nwait 1");
    EXPECT_NE(FlowManager::Instance()->GetTopmostPopupName(), "CatLevelUpPopup");
}

TEST_F(CatScreens, WithTwoAdultMalesPickingOneForRehomingBlocksTheOther) {
    AddCats({"Marmalade"});
    // Level 5 is enough for rehoming to be open; below the rehoming level a cat is held back for
    // the level alone, as a later test shows.
    Play(R"(admin POST debug_user_xp {"level":5,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    OpenCollection();
    Play("tap \"Rehome cats\"\nwait 0.3");
    const CatPtr hugo = Named("Hugo"), marmalade = Named("Marmalade");
    // The label has a blank before the name, as the name stands after its sex icon on the cell.
    Play("tap \" Marmalade\"\nwait 0.3");

    const auto screen = Top<CatCollectionScreen>();
    EXPECT_TRUE(screen->IsSelected(marmalade->ID()));
    // With Marmalade picked, Hugo is the only adult male who would stay, so his cell is covered
    // and gives the reason.
    const auto hugoCell = CellOf(*hugo);
    ASSERT_TRUE(hugoCell);
    EXPECT_TRUE(hugoCell->Object().Find("Unselectable")->IsActiveSelf());
    EXPECT_EQ(hugoCell->Object().Find("Unselectable/Reason")->GetComponent<LocaliseTextBase>()->Key(),
              "rehoming.error_male");
    // Tapping a blocked cell must leave the selection as it was.
    Play("tap \" Hugo\"\nwait 0.3");
    EXPECT_FALSE(screen->IsSelected(hugo->ID()));

    // A second tap on a picked cat puts him back, and that frees Hugo too: the block depends on
    // the current selection and is worked out again when it changes.
    Play("tap \" Marmalade\"\nwait 0.3");
    EXPECT_FALSE(screen->IsSelected(marmalade->ID())) << "a picked cat can always be put back";
    EXPECT_FALSE(CellOf(*hugo)->Object().Find("Unselectable")->IsActiveSelf());
}

TEST_F(CatScreens, ABatchRehomesExactlyTheListedCatsOneAfterAnotherAndPaysOneMergedReward) {
    AddCats({"Marmalade", "Suki", "Patches"});
    Play(R"(admin POST debug_user_xp {"level":5,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    // Held from before the rehoming, because the expected requests need the IDs of cats that Named
    // will no longer find.
    const CatPtr marmalade = Named("Marmalade"), suki = Named("Suki"), patches = Named("Patches");
    OpenCollection();
    // Three cats are picked before the filter goes on. Females then removes Marmalade from the
    // list without unpicking him, which is the case where "picked" and "picked and listed" differ.
    Play(R"(tap "Rehome cats"
            tap " Marmalade"
            tap " Suki"
            tap " Patches"
            tap Filter
            tap Females
            tap Apply
            wait 0.3)");
    // Marmalade is still picked, but the list no longer shows him.
    const auto screen = Top<CatCollectionScreen>();
    EXPECT_TRUE(screen->IsSelected(marmalade->ID()));
    // Three are picked but two are listed, and it is the listed ones that Confirm acts on.
    ASSERT_EQ(screen->SelectedInList().size(), 2u);
    const int coinsBefore = Balance(CurrencyType::Soft);

    Play("tap Confirm\nwait-view RehomePopup\nwait 0.4");
    EXPECT_TRUE(Drive::Screen::Texts().size() > 0);
    // The first Confirm, on the collection, opened RehomePopup; this one, inside that popup,
    // starts the rehoming.
    Play("tap Confirm\nwait-view RewardPopup 10\nwait 1");
    // ElementsAre fixes both number and order: Suki's request, then Patches's, and none for
    // Marmalade.
    EXPECT_THAT(CatRequests(),
                ElementsAre(fmt::format("DELETE /cats/{}", suki->ID()), fmt::format("DELETE /cats/{}", patches->ID())));
    EXPECT_TRUE(Named("Marmalade")) << "only the confirmed cats leave";
    EXPECT_FALSE(Named("Suki"));
    EXPECT_FALSE(Named("Patches"));

    // The reward is measured from the balance instead of being written down here, so the test
    // holds when the balancing changes. The popup must show the sum for both cats, not the share
    // of one.
    const int earned = Balance(CurrencyType::Soft) - coinsBefore;
    EXPECT_GT(earned, 0);
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(FormatValue(earned, "N0"))) << "one reward for the batch";
    EXPECT_EQ(std::ranges::count(Drive::Screen::Views(), "RewardPopup"), 1);
}

TEST_F(CatScreens, RenamingSendsOnlyAChangedNameWithoutItsBlanks) {
    const CatPtr bella = Named("Bella");
    Open<RenameCatPopup::EnterParams>("RenameCat", "RenameCatPopup", bella);
    // Saving the name untouched closes the popup but sends nothing.
    Play("tap Save\nwait 0.5");
    EXPECT_THAT(CatRequests(), IsEmpty());
    EXPECT_NE(FlowManager::Instance()->GetTopmostPopupName(), "RenameCatPopup");

    Open<RenameCatPopup::EnterParams>("RenameCat", "RenameCatPopup", bella);
    // Twenty backspaces are more than the five letters of "Bella" need, so the field is empty
    // before typing. The blanks on both sides of the new name must be gone by the time it reaches
    // the model.
    Play("tap Name\nkey Backspace 20\ntype \"  Bluebell  \"\ntap Save\nwait 1");
    // The list covers both saves, so a single entry also confirms that the first one sent nothing
    // late.
    EXPECT_THAT(CatRequests(), ElementsAre(fmt::format("PATCH /cats/{}", bella->ID())));
    EXPECT_EQ(bella->Name(), "Bluebell");
}

TEST_F(CatScreens, TheLineageLightsItsCatFromItsOwnSceneAndGivesTheSceneBackWhenLeft) {
    const CatPtr bella = Named("Bella");
    // Remembers the scene that was active before the popup, to compare with once it has closed.
    const Handle<Scene> before = &Scenes::Active();
    Open<LineagePopup::EnterParams>("LineagePopup", "LineagePopup", bella->ID());
    const auto lineage = Top<LineagePopup>();
    ASSERT_TRUE(lineage);
    // The popup lives in a scene of its own and makes that scene the active one while it is open.
    EXPECT_EQ(&Scenes::Active(), &lineage->Object().GetScene());

    Open<LineageDetailsPopup::EnterParams>("LineageDetailsPopup", "LineageDetailsPopup", bella->ID());
    // Makes the earlier scene active by hand while the details cover the lineage. Without this the
    // next check could pass merely because nobody had touched the active scene; now the lineage
    // has to claim it again on return.
    Scenes::SetActive(*before);
    Play("back\nwait-view LineagePopup\nwait 0.3");
    EXPECT_EQ(&Scenes::Active(), &lineage->Object().GetScene());

    Play("back\nwait 0.5");
    // Leaving the lineage itself hands the active scene back to the one found at the start.
    EXPECT_EQ(&Scenes::Active(), before.Get());
}

// Below the rehoming level the reason under the disabled button is that level for a cat that could otherwise go, even
// when the cat shown before it had a reason of its own.
TEST_F(CatScreens, BelowTheRehomingLevelTheProfileGivesTheLevelAsTheReasonForACatThatCouldGo) {
    AddCats({"Marmalade", "Suki", "Patches"});
    // The test means something only below the rehoming level, so it raises no user level and stops
    // here if the player starts higher.
    ASSERT_LE(VOSKUser::Current()->UserLevel(), 1);
    CatPtr blocked, free;
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats()) {
        // Reset for each cat, so that an error from the cat before cannot carry over.
        VOSKUser::RehomeError error = VOSKUser::RehomeError::None;
        // Only the error is of interest. It stays None for a cat that could go, even though the
        // player's level is too low, so the level is a reason that the profile adds by itself.
        VOSKUser::Current()->CanRehome(*cat, error);
        (error == VOSKUser::RehomeError::None ? free : blocked) = cat;
    }
    // Both kinds are needed: one cat with a reason of its own and one without. Where several cats
    // fit, the last one is used.
    ASSERT_TRUE(blocked && free);
    auto params = std::make_shared<CatProfilePopup::EnterParams>();
    params->SelectedCatID = blocked->ID();
    // The blocked cat comes first and the free one second, so a single tap on Next goes from the
    // one to the other.
    params->CatsToDisplay = {blocked, free};
    FlowManager::Instance()->Trigger("GoToCatProfilePopup", params);
    Play("wait-view CatProfilePopup\nwait 0.5");
    const auto profile = Top<CatProfilePopup>();
    const auto reasonKey = [&] {
        // Inactive texts are searched too, and the right one is known by its parent's name.
        // Without a match the key is empty.
        for (const auto& text : profile->Object().GetComponentsInChildren<LocaliseTextBase>(Inactive::Include)) {
            if (text->Object().Parent() && text->Object().Parent()->Name() == "Reason") return text->Key();
        }
        return std::string();
    };
    // Shows that the blocked cat's own reason is not the level, so the key checked after Next must
    // have been set for the free cat.
    EXPECT_NE(reasonKey(), "rehoming.error_level");
    Play("tap Next\nwait 0.3");
    ASSERT_EQ(profile->CurrentCat()->ID(), free->ID());
    EXPECT_EQ(reasonKey(), "rehoming.error_level");
}

// The mark on a cell whose next level can be paid for opens that cat's level-up, which steps through all owned cats.
TEST_F(CatScreens, TheCollectionsLevelUpMarkOpensTheCatsLevelUp) {
    Play(R"(admin POST debug_wallet {"CatXP":400,"Soft":800}
            wait 0.5)");
    OpenCollection();
    const CatPtr hugo = Named("Hugo");
    const auto mark = CellOf(*hugo)->Object().Find("CanLevelUp");
    ASSERT_TRUE(mark->IsActiveInHierarchy());
    // The mark lies on a cell that itself opens the profile when tapped. Feeding the finger at the
    // centre of the mark aims at the mark and not at the cell around it.
    const Vec2 centre = Drive::Screen::CentreOf(*mark);
    Input::Feed({.kind = WindowEvent::Kind::FingerDown, .position = centre});
    // Gives the game time to handle the press before the release arrives.
    Play("wait 0.1");
    Input::Feed({.kind = WindowEvent::Kind::FingerUp, .position = centre});
    Play("wait-view CatLevelUpPopup\nwait 0.3");
    const auto popup = Top<CatLevelUpPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Cat()->ID(), hugo->ID());
}

TEST_F(CatScreens, TheProfileStepsThroughTheCollectionsOrderAndWrapsRound) {
    AddCats({"Marmalade", "Suki"});
    OpenCollection();
    Play(R"(tap Filter
            tap ByNew
            tap Apply
            tap " Marmalade"
            wait-view CatProfilePopup
            wait 0.5)");
    const auto profile = Top<CatProfilePopup>();
    std::vector<std::string> order;
    for (const CatPtr& cat : profile->Cats()) order.push_back(cat->Name());
    // Newest first: Suki was added after Marmalade, and the two cats that the player had from the
    // start follow.
    EXPECT_THAT(order, ElementsAre("Suki", "Marmalade", "Bella", "Hugo"));
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains("2/4"));
    // From place 2 the first tap leads to 1, and the second wraps round to 4.
    Play("tap Previous\ntap Previous\nwait 0.3");
    EXPECT_EQ(profile->CurrentCat()->Name(), "Hugo");
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains("4/4"));

    // A chip for each of the shown cat's tags, none left over from the cat before; every gene of an owned cat is
    // owned, so none of its tags is new, though no tag id is a gene id.
    for (std::size_t step = 0; step < profile->Cats().size(); ++step) {
        // The walk starts at Hugo in the last place, so the first Next wraps to Suki; with four
        // cats the loop visits each of them once.
        if (step > 0) Play("tap Next\nwait 0.3");
        std::vector<int> shown;
        for (const auto& chip : profile->Object().GetComponentsInChildren<CatProfileTag>()) {
            // Chips that are switched off are not on screen and must not count as shown tags.
            if (!chip->Object().IsActiveInHierarchy()) continue;
            shown.push_back(chip->TagID());
            EXPECT_FALSE(chip->Object().Find("Look/New")->IsActiveSelf()) << chip->TagID();
        }
        const std::vector<int> tags = profile->CurrentCat()->GetCatTags();
        EXPECT_FALSE(tags.empty());
        // Order is free but the number is not, so a missing chip and one left over from the cat
        // before would both fail.
        EXPECT_THAT(shown, testing::UnorderedElementsAreArray(tags)) << profile->CurrentCat()->Name();
    }
}

// Read from the right, the next cat is to the left, both arrows stay on the picture, and the cat's sentence is told in
// the new language.
TEST_F(CatScreens, ReadFromTheRightTheProfilesNextCatIsToTheLeftOnThePictureAndItsSentenceIsRetold) {
    AddCats({"Suki"});
    OpenCollection();
    Play("tap \" Suki\"\nwait-view CatProfilePopup\nwait 1");
    const auto profile = Top<CatProfilePopup>();
    // Measured at the time of the call, as the layout changes with the language.
    const auto rect = [&](std::string_view part) {
        return RectTransform::Of(*profile->Object().FindAll(part).at(0)).ScreenRect();
    };
    const auto sentence = [&] {
        return profile->Object().FindAll("Personality/Sentence").at(0)->GetComponent<TextGraphic>()->Text();
    };
    // Taken before the first language switch, as the text that both passes compare with.
    const std::string english = sentence();
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        // Comparing two truths covers both passes in one line: in English the sentence must be the
        // same, in Arabic it must differ. The next check works alike, with Next to the left of
        // Previous in Arabic only.
        EXPECT_EQ(sentence() == english, language == "english") << "the cat's sentence follows the language";
        EXPECT_EQ(rect("Stage/Next").Centre().x < rect("Stage/Previous").Centre().x, language == "arabic") << language;
        for (const auto arrow : {"Stage/Previous", "Stage/Next"}) {
            EXPECT_GE(rect(arrow).Min().x, rect("Stage").Min().x) << language << " " << arrow;
            EXPECT_LE(rect(arrow).Max().x, rect("Stage").Max().x) << language << " " << arrow;
        }
    }
    Play("language english");
}

TEST_F(CatScreens, TheProfilesCatAnswersAFingerOnItsPictureButNotOneOnAButtonOverIt) {
    AddCats({"Suki"});
    OpenCollection();
    Play("tap \" Suki\"\nwait-view CatProfilePopup\nwait 1");
    const auto profile = Top<CatProfilePopup>();
    Handle<CatAgent> cat;
    for (const auto& agent : Scenes::FindComponents<CatAgent>()) {
        // Cats elsewhere, such as in the sanctuary, may be agents too; the one in the profile is
        // the one whose parent is ProfileStage.
        if (agent->Object().Parent() && agent->Object().Parent()->Name() == "ProfileStage") cat = agent;
    }
    ASSERT_TRUE(cat);
    const Handle<Camera> stageCamera = cat->Object().Parent()->Find("Camera")->GetComponent<Camera>();
    const Rect picture = RectTransform::Of(*profile->Object().FindAll("Stage/Picture").at(0)).ScreenRect();
    // Gives the place as fractions of the camera's view. The point lies one unit below the head's
    // own position.
    const Vec3 head = stageCamera->WorldToViewportPoint(cat->Head()->Position() + Vec3(0, -1, 0));
    // Turns those fractions into a place on the screen, inside the picture that shows the stage.
    // For a picture starting at x 100 and 400 wide, a fraction of 0.5 gives 100 + 0.5 * 400 = 300.
    const Vec2 onHead = Vec2(picture.x, picture.y) + Vec2(head) * Vec2(picture.width, picture.height);
    const auto effect = cat->Object().Parent()->Find("TapEffect");
    const auto hearts = [&] { return effect->Find("First")->GetComponent<ParticleSystem>()->IsPlaying(); };

    const Rect next = RectTransform::Of(*profile->Object().FindAll("Stage/Next").at(0)).ScreenRect();
    // The button comes first because the effect must not have been started yet. Were the cat
    // touched first, hearts still playing could not be told from hearts set off through the
    // button.
    Input::Feed({.kind = WindowEvent::Kind::FingerDown,
                 .position = Vec2(next.x, next.y) + Vec2(next.width, next.height) / 2.0f});
    Play("wait 0.1");
    EXPECT_FALSE(VFXOnClick::IsAnyCatHeld());
    EXPECT_FALSE(hearts());
    Input::Feed(
        {.kind = WindowEvent::Kind::FingerUp, .position = Vec2(next.x, next.y) + Vec2(next.width, next.height) / 2.0f});
    Play("wait 0.5");

    // The same kind of press on the bare picture reaches the cat: it is held while the finger is
    // down and let go when the finger lifts.
    Input::Feed({.kind = WindowEvent::Kind::FingerDown, .position = onHead});
    Play("wait 0.1");
    EXPECT_TRUE(VFXOnClick::IsAnyCatHeld());
    EXPECT_TRUE(hearts());
    Input::Feed({.kind = WindowEvent::Kind::FingerUp, .position = onHead});
    Play("wait 0.1");
    EXPECT_FALSE(VFXOnClick::IsAnyCatHeld());
}

TEST_F(CatScreens, TheThanksForARehomedCatShowTheCoinsAndFollowersThatItsRewardBrought) {
    AddCats({"Marmalade"});
    Play(R"(admin POST debug_user_xp {"level":5,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    // The params stay in hand after the trigger, so the cat's ID is still available for the
    // request check once the cat is gone.
    auto params = std::make_shared<CatProfilePopup::EnterParams>();
    params->SelectedCatID = Named("Marmalade")->ID();
    FlowManager::Instance()->Trigger("GoToCatProfilePopup", params);
    const int coins = Balance(CurrencyType::Soft);
    Play(R"(wait-view CatProfilePopup
            tap Rehome
            wait-view RehomePopup
            tap Confirm
            wait-view RehomeSuccessPopup 10
            wait 0.5)");
    // Taken from the balance before and after, so the popup's figure is compared with what was
    // really paid.
    const int earned = Balance(CurrencyType::Soft) - coins;
    ASSERT_GT(earned, 0);
    const auto thanks = Top<RehomeSuccessPopup>();
    ASSERT_TRUE(thanks);
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(FormatValue(earned, "N0")));
    EXPECT_THAT(CatRequests(), ElementsAre(fmt::format("DELETE /cats/{}", params->SelectedCatID)));
}

TEST_F(CatScreens, TheAlmanacCountsTheGenesOfOwnedAndRehomedCatsAndLeavesOutThoseNoLevelReaches) {
    AddCats({"Marmalade", "Suki", "Patches"});
    Play(R"(admin POST debug_user_xp {"level":5,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            wait 0.5)");
    // A set, because the almanac counts genes and not cats: two cats with the same pattern add
    // one.
    std::set<int> carried;
    for (const CatPtr& cat : VOSKUser::Current()->OwnedCats())
        carried.insert(cat->Genes().GetGeneID(GeneType::Pattern));
    Json genes = BakedBalancing::Messages()["balancing_data"]["gene"];
    const auto isPattern = [](const Json& row) { return row["type"] == 1; };
    const int patterns = static_cast<int>(std::ranges::count_if(genes.Elements(), isPattern));

    const auto patternTab = [&] {
        Play("trigger GoToAlmanac\nwait-view AlmanacPopup\ntap Patterns\nwait 0.5");
        return Top<AlmanacPopup>();
    };
    const auto almanac = patternTab();
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(fmt::format("{}/{} found", carried.size(), patterns)));
    // Cells are made for the entries in view, so there are fewer of them than entries in the list.
    EXPECT_LT(almanac->LiveCellCount(), patterns) << "only the cells in view exist";

    // Patches alone is calico; once rehomed she still counts.
    const CatPtr patches = Named("Patches");
    // If another owned cat had the same pattern, the count would stay the same after the rehoming
    // whether or not rehomed cats are counted, and the test would show nothing.
    ASSERT_EQ(std::ranges::count(VOSKUser::Current()->OwnedCats(), patches->Genes().GetGeneID(GeneType::Pattern),
                                 [](const CatPtr& cat) { return cat->Genes().GetGeneID(GeneType::Pattern); }),
              1);
    Play("back\nwait 0.5");
    // Goes straight to the service, since the popups on the way are not what is tested here.
    auto rehoming = VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->Rehome(patches->ID());
    Play("wait 1");
    ASSERT_TRUE(rehoming->IsComplete() && rehoming->Data());
    patternTab();
    // The set dates from before the rehoming and still includes Patches's pattern.
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(fmt::format("{}/{} found", carried.size(), patterns)));

    // A gene that no cat carries and that no level reaches is not listed.
    const auto hidden = std::ranges::find_if(
        genes.AsArray(), [&](const Json& row) { return isPattern(row) && !carried.contains(row["id"].AsInt()); });
    ASSERT_NE(hidden, genes.AsArray().end());
    // Kept for the last check. The iterator points into genes itself, so raising the level through
    // it changes the very table that is dumped below.
    const int hiddenID = (*hidden)["id"].AsInt();
    (*hidden)["min_user_level_for_mutation"] = 999;
    Play("back\nwait 0.5");
    // The edited table puts the gene at level 999, far above the player's 5, so the total drops by
    // one while the number found stays as it was.
    SetTable("gene", genes.Dump());
    const auto gated = patternTab();
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(fmt::format("{}/{} found", carried.size(), patterns - 1)));
    EXPECT_TRUE(std::ranges::none_of(gated->Entries(), [&](const auto& entry) { return entry.Gene->ID == hiddenID; }));
}

TEST_F(CatScreens, TheAlmanacReadsFromTheRightInArabicAndNamesItsGenesInTheLanguageShown) {
    Play("trigger GoToAlmanac\nwait-view AlmanacPopup\nwait 0.5");
    const auto& entries = Top<AlmanacPopup>()->Entries();
    ASSERT_GE(entries.size(), 2u);
    // Gives the left edge of the entry's name on the screen, or -1 when the name is not shown.
    const auto leftOf = [&](int entry) {
        const std::string name = VOSKUser::Current()->GetCat(entries[entry].CatID)->Name();
        // The name is written with the cat's sex after it.
        const auto texts = Drive::Screen::Texts();
        const auto text =
            std::ranges::find_if(texts, [&](const std::string& t) { return t.find(name) != std::string::npos; });
        // The whole text is passed in quotes, the form in which the scripts also write labels with
        // blanks.
        const auto rects = text == texts.end() ? std::vector<Rect>{} : Drive::Screen::RectsOf('"' + *text + '"');
        return rects.empty() ? -1.0f : rects.front().x;
    };
    EXPECT_LT(leftOf(0), leftOf(1));
    // Turned while open, as when it opens in Arabic.
    Play("language arabic\nwait 0.5");
    EXPECT_GT(leftOf(0), leftOf(1)) << "the first cat stands at the right";

    // The language changes while the tab is open, so the names have to be renewed in place and not
    // only when the popup opens.
    Play("tap Builds\nwait 0.5\nlanguage french\nwait 0.5");
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(testing::HasSubstr("Siamois")));
    Play("language arabic\nwait 0.5");
    EXPECT_THAT(Drive::Screen::Texts(), testing::Contains(testing::HasSubstr("سيامي")));
    // The new name alone is not enough: a cell that kept its French text would show here.
    EXPECT_THAT(Drive::Screen::Texts(), testing::Not(testing::Contains(testing::HasSubstr("Siamois"))));
}

TEST_F(CatScreens, TheProfileFollowsTheLevelUpPopupsCatAndShowsItsNewTagPowerAfterALevelUp) {
    Play(R"(admin POST debug_user_xp {"level":3,"xp":0}
            wait-view ProgLevelUpPopup
            tap Continue
            wait-view SanctuaryScreen
            admin POST debug_wallet {"CatXP":400,"Soft":800}
            wait 0.5)");
    const CatPtr hugo = Named("Hugo"), bella = Named("Bella");
    auto params = std::make_shared<CatProfilePopup::EnterParams>();
    params->SelectedCatID = hugo->ID();
    FlowManager::Instance()->Trigger("GoToCatProfilePopup", params);
    Play("wait-view CatProfilePopup\nwait 0.5");
    // The level-up button is marked while the shown cat's next level can be paid for.
    const auto readyMark = [] {
        // Fetches the popup on every call, so the check made after the level-up looks at the
        // profile on top by then.
        const auto button = Top<CatProfilePopup>()->Object().GetComponentInChildren<CatReadyToLevelBadgeComponent>();
        return button && button->Object().Find("Face/Content/ReadyBadges/Exclamation")->IsActiveInHierarchy();
    };
    EXPECT_TRUE(readyMark());
    // The popup opens on Hugo, Next moves it to Bella, and the profile underneath must have
    // followed when it is shown again.
    Play("tap \"Level up\"\nwait-view CatLevelUpPopup\ntap Next\nwait 0.3\nback");
    Play("wait-view CatProfilePopup\nwait 0.5");
    const auto profile = Top<CatProfilePopup>();
    EXPECT_EQ(profile->CurrentCat()->ID(), bella->ID());

    const int before = bella->GetTagQuality(GeneType::Body);
    // Continue is tapped twice because the popup shows the two skills one after the other before
    // it closes.
    Play(R"(tap "Level up"
            wait-view CatLevelUpPopup
            tap LevelUp
            wait 3
            tap Continue
            wait 0.5
            tap Continue
            wait-view CatProfilePopup
            wait 2)");
    ASSERT_GT(bella->Level(), 1);
    // Levelled as high as the wallet reaches, so the next level is beyond it.
    EXPECT_FALSE(readyMark());
    const int after = bella->GetTagQuality(GeneType::Body);
    EXPECT_GT(after, before);
    std::vector<std::string> shown;
    // The search runs over the loaded scenes, so it is narrowed to active views of the Body gene.
    // Exactly one may remain, and it must show the new quality and not the one from before.
    for (const auto& quality : Scenes::FindComponents<CatTagQuality>()) {
        if (quality->GetGeneType() == GeneType::Body && quality->Object().IsActiveInHierarchy()) {
            shown.push_back(quality->GetComponent<TextGraphic>()->Text());
        }
    }
    EXPECT_THAT(shown, ElementsAre(std::to_string(after)));
}

}  // namespace
