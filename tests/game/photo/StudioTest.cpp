// The studio in the whole game: the requirement that holds the photo back, the limit of three cats, and cats that stay
// in the photo while the prop beneath them is swapped.

#include "bake/Bake.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/render/Rendering.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/params/PhotoStudioParams.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/hud/props/PropViews.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatSkillData.h"
#include "game/model/items/InventoryItemData.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/sorters/CatSorters.h"
#include "game/photo/edit/PhotoEditFraming.h"
#include "game/photo/scoring/PhotoRequirementManager.h"
#include "game/photo/studio/PhotoCustomiseCarousels.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomiseCatSkills.h"
#include "game/photo/studio/PhotoCustomisePreview.h"
#include "game/photo/studio/PhotoCustomiseProgressBar.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/photo/studio/PhotoCustomiseTakePhotoHandler.h"
#include "game/photo/tags/FrameTag.h"
#include "game/photo/tags/TagPowerViews.h"
#include "game/progression/SagaMapManager.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatIdleSpawnPoint.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/props/FurnitureSpotName.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/tutorial/engine/TutorialEngine.h"
#include "lib/backend/core/identity/User.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"
#include "support/PlayTest.h"

namespace {

// Plays the photo studio inside the running game, through its furniture, cat and photo steps. The
// fixture gives the player cats and a sofa, then opens the studio at the sofa spot by tapping
// through the real screens. Tests mix scripted taps, run by Play, with direct calls on the
// screen's managers, and check both the model and what is shown. Much of the state hangs on the
// shared GameContext and the current user, so a test that sets a photo requirement has to do so
// before the studio reads it. Work that takes frames, such as swapping a prop or capturing the
// still, needs a wait before its result is read.
constexpr int CornerSofa = 10012;

class Studio : public PlayTest {
protected:
    // The restart follows the admin calls so that the game loads with the new cats and the corner
    // sofa, item 10012, already owned. The last wait gives the studio time to seat its cats, which
    // most tests count on finding there.
    void SetUp() override {
        Play(R"(wait-view SanctuaryScreen
admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
admin POST debug_cat_custom {"cat_custom_id":"Suki"}
admin POST debug_cat_custom {"cat_custom_id":"Patches"}
admin POST debug_inventory {"items":{"10012":1}}
restart
wait-view SanctuaryScreen
wait 2
tap "Photo"
wait-view PhotoSpotSelectScreen
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 2.5)");
    }

    // Looked up afresh at each call, since several tests leave the studio and enter it again.
    static PhotoCustomiseScreen& Screen() { return *GameContext::Instance()->PhotoCustomiseScreen; }
    static PhotoCustomiseCatManager& Cats() { return *Screen().CatManager(); }

    // Null when the photo holds every owned cat, so a caller checks the result before using it.
    static std::shared_ptr<const CatData> Unplaced() {
        for (const auto& cat : VOSKUser::Current()->OwnedCats()) {
            if (!Cats().IsCatEquippedForPhoto(cat->ID())) return cat;
        }
        return nullptr;
    }

    // The first seat without a cat, whether or not the frame shows it; null when all are taken.
    static Handle<CatSpawnPoint> FreeSeat() {
        for (const auto& point : Cats().SpawnPoints()) {
            if (!point->CurrentCat()) return point;
        }
        return nullptr;
    }

    /// The saga node's task, with the sofa chosen for it.
    void PlayAtTheSofa(const std::shared_ptr<const Balancing::SagaMapNodeData>& node) {
        // The node is made the requirement before the spot is chosen, because the studio picks up
        // its task as it opens.
        const auto& requirements = GameContext::Instance()->PhotoRequirementManager;
        requirements->SetMapNodeAsRequirement(node);
        requirements->SetCurrentPhotoRequirement();
        Play(R"(trigger PhotoSpotSelectScreen
wait-view PhotoSpotSelectScreen
tap "The sofa"
wait-view PhotoCustomiseScreen
wait 2)");
    }

    // Replaces whatever the photo asked for with a single requirement. An empty list of tags still
    // makes a requirement, one that asks for no tag.
    static void Require(std::vector<int> tags) {
        auto requirement = std::make_shared<PhotoRequirement>();
        requirement->RequiredTags = std::move(tags);
        GameContext::Instance()->PhotoRequirementManager->SetRequirements({requirement});
        // The studio is open already, so its own manager has to read the requirements again.
        Screen().RequirementsManager()->Init();
    }
};

TEST_F(Studio, NextInTheCatStepNeedsACatAndEveryRequiredTag) {
    ASSERT_EQ(Cats().GetCatsEquippedInPhoto().size(), 3u);
    const auto& found = *Screen().RequirementsManager()->TagsFound();
    ASSERT_FALSE(found.empty());

    Require({found.front()});
    EXPECT_TRUE(Screen().RequirementsManager()->RequirementsMet());
    // One tag that the photo shows and one that it does not: a partial match is not enough.
    Require({found.front(), 999'999});
    EXPECT_FALSE(Screen().RequirementsManager()->RequirementsMet());

    Play("tap \"Next\"\nwait 1\nexpect \"Show every tag to go on\"");
    EXPECT_EQ(Screen().CurrentMode(), PhotoCustomiseMode::CatMode);
    // Calls the step directly, past the button, to show that the guard sits in Next and not just
    // in the button.
    Screen().Next();
    EXPECT_EQ(Screen().CurrentMode(), PhotoCustomiseMode::CatMode) << "held back by the missing tag";

    // Without a cat nothing meets it, even with no tag asked for.
    Require({});
    EXPECT_TRUE(Screen().RequirementsManager()->RequirementsMet());
    // The notice of success closes by itself within the 2.2 seconds, unlike the demand for tags,
    // which stays while something is missing.
    Play("expect-not \"Show every tag to go on\"\nexpect \"Every tag is in the photo\"\nwait 2.2");
    Play("expect-not \"Every tag is in the photo\"");
    for (const auto& cat : Cats().GetCatsEquippedInPhoto()) Cats().RemoveCat(cat, false);
    EXPECT_FALSE(Screen().RequirementsManager()->RequirementsMet());
    Play("wait 0.2\nexpect \"Show every tag to go on\"");

    GameContext::Instance()->PhotoRequirementManager->SetRequirements({});
}

// Read from the right, the steps run from the right and the bar fills from there; the labels still read forwards.
TEST_F(Studio, ReadFromTheRightTheStepsRunFromTheRight) {
    // at(0) throws when the path matches nothing, so a renamed part fails the test instead of
    // reading past an empty list.
    const auto part = [&](std::string_view path) { return Screen().Object().FindAll(path).at(0); };
    const auto x = [&](std::string_view path) { return RectTransform::Of(*part(path)).ScreenRect().Centre().x; };
    for (const std::string language : {"english", "arabic"}) {
        Play("language " + language + "\nwait 0.1");
        const bool rtl = language == "arabic";
        // The comparison must equal rtl, so one line checks both directions: Furnish is right of
        // Photo in Arabic and not in English.
        EXPECT_EQ(x("Steps/Furnish") > x("Steps/Photo"), rtl) << language;
        // Together with the next check this puts the cat step between the other two, whichever way
        // they run.
        EXPECT_GT(x("Steps/Cats"), std::min(x("Steps/Furnish"), x("Steps/Photo"))) << language;
        EXPECT_LT(x("Steps/Cats"), std::max(x("Steps/Furnish"), x("Steps/Photo"))) << language;
        // The track is mirrored by a negative horizontal scale, which its children would inherit;
        // the label's world scale has to stay positive or its text would read backwards.
        EXPECT_EQ(part("Steps/Track")->WorldScale().x < 0, rtl) << language;
        EXPECT_GT(part("Steps/Cats/Label")->WorldScale().x, 0) << language;
    }
    Play("language english");
}

TEST_F(Studio, AFourthCatIsRefusedEvenOnAnOccupiedSeatAndASwapKeepsThree) {
    const auto placed = Cats().GetCatAgentsEquippedInPhoto();
    ASSERT_EQ(placed.size(), 3u);
    const auto fourth = Unplaced();
    ASSERT_TRUE(fourth);
    // Kept before any change, as the agent's own seat moves later in the test.
    const auto firstSeat = placed[0]->CurrentSpawnPoint();

    EXPECT_FALSE(Cats().EquipCat(fourth, FreeSeat(), false));
    // Tried on an occupied seat as well, since putting the occupant out first would bring the
    // count back within three.
    EXPECT_FALSE(Cats().EquipCat(fourth, firstSeat, false));
    EXPECT_EQ(firstSeat->CurrentCat(), placed[0]) << "the occupant does not make room for a refused cat";
    EXPECT_EQ(Cats().GetCatsEquippedInPhoto().size(), 3u);
    EXPECT_TRUE(Cats().TooManyCatsNoticeShowing());

    // A placed cat dropped on another's seat takes it, and the other moves to a free seat of the photo.
    EXPECT_TRUE(Cats().EquipCat(placed[1]->Data(), firstSeat, false));
    EXPECT_EQ(firstSeat->CurrentCat(), placed[1]);
    EXPECT_TRUE(Cats().IsCatEquippedForPhoto(placed[0]->Data()->ID()));
    EXPECT_EQ(Cats().GetCatsEquippedInPhoto().size(), 3u);

    // The notice goes away by itself in this time.
    Play("wait 4.2");
    EXPECT_FALSE(Cats().TooManyCatsNoticeShowing());
}

TEST_F(Studio, EveryStagedCatStandsWholeInTheFrame) {
    const auto shown = [] {
        return std::ranges::all_of(Cats().GetCatAgentsEquippedInPhoto(), [](const Handle<CatAgent>& agent) {
            return agent->CurrentSpawnPoint() && Cats().IsOnScreen(*agent->CurrentSpawnPoint());
        });
    };
    // Checked first because the test for all cats would also pass with no cats at all.
    ASSERT_EQ(Cats().GetCatsEquippedInPhoto().size(), 3u);
    EXPECT_TRUE(shown());

    // A cat of the sanctuary that wandered onto a seat of the spot which the frame cuts off is brought into view.
    const auto hidden = std::ranges::find_if(Cats().SpawnPoints(), [](const Handle<CatSpawnPoint>& point) {
        return !point->CurrentCat() && !Cats().IsOnScreen(*point);
    });
    ASSERT_NE(hidden, Cats().SpawnPoints().end()) << "the spot lists a seat outside the frame";
    const auto agent = Cats().GetCatAgentsEquippedInPhoto().front();
    // Seats the cat through the sanctuary's manager, past the studio's own check of what the frame
    // shows.
    GameContext::Instance()->CatSpawnManager->SitCatHere(*hidden, agent);
    ASSERT_FALSE(shown());
    // Run again over cats that are already staged, it moves the hidden one and keeps the number at
    // three.
    Cats().AutoSpawnCats();
    EXPECT_TRUE(shown());
    EXPECT_EQ(Cats().GetCatsEquippedInPhoto().size(), 3u);
}

TEST_F(Studio, WhichCatsAreSeatedAndWhereFollowsFromTheSpotTheTaskAndTheCatsNotFromTheGamesOtherDraws) {
    // Pairs each cat's id with the name of its seat, in staged order, so a change of cat, seat or
    // order makes the lists differ.
    const auto staging = [] {
        std::vector<std::pair<int, std::string>> seated;
        for (const auto& agent : Cats().GetCatAgentsEquippedInPhoto())
            seated.emplace_back(agent->Data()->ID(), agent->CurrentSpawnPoint()->Object().Name());
        return seated;
    };
    const auto first = staging();
    ASSERT_EQ(first.size(), 3u);
    // With no more cats than places, the same cats would be picked whatever the draw, and the test
    // would prove nothing.
    ASSERT_GT(VOSKUser::Current()->OwnedCats().size(), first.size());
    // However many frames ran before, each drawing from the game's chance as its cats idle.
    for (const uint64_t before : {2u, 77u, 4096u}) {
        for (const auto& cat : Cats().GetCatsEquippedInPhoto()) Cats().RemoveCat(cat, true);
        // Puts the game's shared generator in a different state each round. Staging that drew from
        // it would give different cats or seats.
        Random::Shared() = Random(before);
        // Stages the photo again from nothing, the cats having been removed above.
        Cats().Init(Screen().PhotoSpotID());
        Play("wait 0.5");
        EXPECT_EQ(staging(), first) << "after " << before;
    }
}

TEST_F(Studio, ACatAddedToThePhotoSitsOnTheFreeFloorSeatNearestTheCatsAlreadyInIt) {
    const auto staged = Cats().GetCatsEquippedInPhoto();
    ASSERT_EQ(staged.size(), 3u);
    // Leaves one cat in the photo, so that nearest is measured from a single place.
    Cats().RemoveCat(staged[1], true);
    Cats().RemoveCat(staged[2], true);
    const Vec3 stays = Cats().GetCatAgentsEquippedInPhoto().front()->CurrentSpawnPoint()->Position();
    // Distance over the floor: height is left out, so a high seat directly above the cat would
    // count as no distance away.
    const auto away = [stays](const Handle<CatSpawnPoint>& seat) {
        return glm::length(Vec2(seat->Position().x - stays.x, seat->Position().z - stays.z));
    };
    // Behind the cat, or before it, within a cat's width of the line from the camera.
    const Vec3 eye = GameContext::Instance()->Sanctuary3DScreen->GetCamera()->Object().Position();
    const auto behind = [&](const Handle<CatSpawnPoint>& seat) {
        // A line of length one from the camera to the seat. The cross product with it below is how
        // far the cat stands to the side of that line.
        const Vec2 line = glm::normalize(Vec2(seat->Position().x - eye.x, seat->Position().z - eye.z));
        const Vec2 cat(stays.x - eye.x, stays.z - eye.z);
        // A cat 10 units away and 1 to the side of the line gives 1, so it is in the way; at 2 to
        // the side it is clear. The absolute value treats left and right alike.
        return std::abs(cat.x * line.y - cat.y * line.x) < 1.4f;
    };

    Cats().SpawnCatInRandomFreeSpace(staged[1], true);
    const auto agent = GameContext::Instance()->CatSpawnManager->GetCatAgent(staged[1]->ID());
    ASSERT_TRUE(agent && agent->HasValidSpawnPoint());
    const Handle<CatSpawnPoint> seat = agent->CurrentSpawnPoint();
    EXPECT_FALSE(behind(seat)) << "a seat beside the cat was free";
    // Seats of other kinds fail the cast and count as not on the floor.
    const auto onTheFloor = [](const Handle<CatSpawnPoint>& point) {
        const auto floor = point.As<CatIdleSpawnPoint>();
        return floor && floor->FloorSpawn();
    };
    ASSERT_TRUE(onTheFloor(seat)) << "a floor seat was free";
    for (const auto& other : Cats().SpawnPoints()) {
        // Leaves out the seats that could not have been chosen: taken, cut off by the frame, in
        // line with the cat, off the floor, or less than 2 units from it. The seat just filled is
        // itself taken, so it is not compared with itself.
        if (other->CurrentCat() || !Cats().IsOnScreen(*other) || behind(other) || !onTheFloor(other) || away(other) < 2)
            continue;
        // The small allowance keeps two seats at equal distance from failing on rounding.
        EXPECT_LE(away(seat), away(other) + 1e-4f) << other->Object().Name() << " is nearer";
    }
}

TEST_F(Studio, CatsAddedFromTheStripSitTogetherOnTheFloorAndTheFirstNeverBesideASeat) {
    const auto onTheFloor = [](const Handle<CatSpawnPoint>& point) {
        const auto floor = point.As<CatIdleSpawnPoint>();
        return floor && floor->FloorSpawn();
    };
    // The seats the sanctuary itself knows. A place made up beside one of them is not in this
    // list, which is how the first cat's seat is judged.
    const auto registered = GameContext::Instance()->CatSpawnManager->SpawnPoints();
    const auto staged = Cats().GetCatsEquippedInPhoto();
    ASSERT_EQ(staged.size(), 3u);
    // The draw of the first seat runs again and again, as each new player's does.
    for (int round = 0; round < 8; ++round) {
        for (const auto& cat : staged) Cats().RemoveCat(cat, true);
        std::vector<Vec3> seats;
        for (const auto& cat : staged) {
            Cats().SpawnCatInRandomFreeSpace(cat, true);
            const auto agent = GameContext::Instance()->CatSpawnManager->GetCatAgent(cat->ID());
            ASSERT_TRUE(agent && agent->HasValidSpawnPoint());
            const auto seat = agent->CurrentSpawnPoint();
            EXPECT_TRUE(onTheFloor(seat)) << seat->Object().Name() << " is not on the floor";
            if (seats.empty()) {
                // With no other cat in the photo yet, there is nobody to sit next to.
                EXPECT_NE(std::ranges::find(registered, seat), registered.end())
                    << "the first cat sits beside a seat: " << seat->Object().Name();
            } else {
                // Never on top of one of those before it, and the second at the first one's side.
                float nearest = std::numeric_limits<float>::max();
                // Starting from the largest float, the first comparison always takes over.
                for (const Vec3& other : seats) nearest = std::min(nearest, glm::length(seat->Position() - other));
                EXPECT_GE(nearest, 2.0f) << seat->Object().Name();
                // The upper bound holds for the second cat alone; the third has to keep its 2
                // units from both but may sit farther off.
                if (seats.size() == 1) EXPECT_LE(nearest, 3.0f) << seat->Object().Name() << " stands apart";
            }
            seats.push_back(seat->Position());
        }
    }
}

TEST_F(Studio, WhileAStripHoldsTheRoomStillTheStillOfTheShotFollowsTheStagedCats) {
    PhotoCustomisePreview& preview = *Screen().Preview();
    EXPECT_FALSE(preview.Object().IsActiveInHierarchy()) << "the room itself shows the shot";
    // Opening the strip starts a capture at once, which takes some frames; hence the check that it
    // is under way and the wait after it.
    Screen().SetMode(PhotoCustomiseMode::CatCarouselMode);
    ASSERT_TRUE(preview.Object().IsActiveInHierarchy());
    ASSERT_TRUE(preview.Capturing());
    Play("wait 0.5");
    ASSERT_FALSE(preview.Capturing());
    ASSERT_TRUE(preview.Still());
    const PixelSize screen = Rendering::ScreenSize();
    // The still is a quarter of the screen each way: 320 x 180 on a screen of 1280 x 720.
    EXPECT_EQ(preview.Still()->Size().width, screen.width / 4);
    EXPECT_EQ(preview.Still()->Size().height, screen.height / 4);
    // A copy, so that it keeps the old picture when the still is captured again.
    const Image before = preview.Still()->Pixels();

    // A change during a capture is dropped; the next change shows both.
    const auto cats = Cats().GetCatsEquippedInPhoto();
    // This removal starts a new capture, and the second one arrives while that is still running.
    Cats().RemoveCat(cats[0], false);
    ASSERT_TRUE(preview.Capturing());
    Cats().RemoveCat(cats[1], false);
    Play("wait 0.5");
    EXPECT_FALSE(preview.Capturing());
    EXPECT_NE(preview.Still()->Pixels(), before) << "two cats fewer in the shot";

    Screen().SetMode(PhotoCustomiseMode::CatMode);
    EXPECT_FALSE(preview.Object().IsActiveInHierarchy());
}

TEST_F(Studio, ACatIsBadgedWhenItsActiveSkillWorksOnATagThatThePhotoAsksFor) {
    const CatSkillData skill(1, "boosts_conventional");
    ASSERT_TRUE(skill.SkillData());
    // The skill's data holds its tag as text. Taking it from there keeps the test right if the tag
    // is changed.
    const int tag = std::stoi(skill.SkillData()->Data01);
    using Source = PhotoRequirement::RequirementSource;
    // Builds a requirement for each check, so that source and tags vary independently of the photo
    // on screen.
    const auto matches = [&](const CatSkillData& active, std::vector<int> required, std::vector<int> optional,
                             Source source) {
        PhotoRequirement requirement;
        requirement.RequiredTags = std::move(required);
        requirement.OptionalTags = std::move(optional);
        requirement.Source = source;
        // Names no node, so for the PhotoNode source the node counts as not reached and its
        // optional tags stay hidden.
        requirement.SubmissionID = "no_such_node";
        return PhotoCustomiseCatEntry::SkillMatchesRequirement(&active, &requirement);
    };
    EXPECT_TRUE(matches(skill, {1, tag}, {}, Source::Trend));
    EXPECT_FALSE(matches(skill, {tag + 1}, {}, Source::Trend));
    EXPECT_TRUE(matches(skill, {}, {tag}, Source::Trend)) << "a trend shows its optional tags";
    EXPECT_FALSE(matches(skill, {}, {tag}, Source::PhotoNode)) << "a node that is not reached hides them";
    // Level 0 means not learnt: the tag matches, yet there is no badge.
    EXPECT_FALSE(matches(CatSkillData(0, "boosts_conventional"), {tag}, {}, Source::Trend)) << "not learnt yet";
    // Null for either argument gives no badge, so a card needs no check of its own first.
    EXPECT_FALSE(PhotoCustomiseCatEntry::SkillMatchesRequirement(&skill, nullptr));
    EXPECT_FALSE(PhotoCustomiseCatEntry::SkillMatchesRequirement(nullptr, nullptr));
}

TEST_F(Studio, ThePlacedCatsPassiveSkillsFollowALevelUpOnceItIsAnnounced) {
    const auto placed = Cats().GetCatsEquippedInPhoto();
    ASSERT_EQ(placed.size(), 3u);
    std::string ids;
    // Joins the ids with commas and puts none before the first, as the JSON list requires.
    for (const auto& cat : placed) ids += (ids.empty() ? "" : ",") + std::to_string(cat->ID());
    const auto setLevel = [&](int level) {
        Play("admin POST debug_cat_level {\"level\":" + std::to_string(level) + ",\"cat_ids\":[" + ids +
             "]}\nwait 0.5");
    };
    // Fetches inactive chips too and then counts those switched on, so the chips may be reused
    // without upsetting the count.
    const auto shownIn = [](std::string_view part) {
        int shown = 0;
        for (const auto& chip :
             Screen().Object().FindAll(part).at(0)->GetComponentsInChildren<PhotoCustomiseCatPassiveSkillUI>(
                 Inactive::Include)) {
            shown += chip->Object().IsActiveSelf() ? 1 : 0;
        }
        return shown;
    };
    const auto shownChips = [&] { return shownIn("Skills"); };
    // Below the level that teaches it, no cat shows its passive skill.
    setLevel(1);
    // The panel refreshes on this event and not on the change of level itself, so the test raises
    // it by hand.
    CatLevelUpPopup::OnCatLevelUp().Raise();
    EXPECT_EQ(shownChips(), 0);

    setLevel(8);
    const CatSkillData* passive = placed.front()->GetCatSkill(SkillTypes::PASSIVE);
    ASSERT_TRUE(passive && passive->SkillLevel() > 0 && passive->SkillData());
    // The skill is already learnt in the cat's data at this point, and the panel still shows the
    // earlier state.
    EXPECT_EQ(shownChips(), 0) << "the panel waits for the level-up to be announced";
    CatLevelUpPopup::OnCatLevelUp().Raise();
    Play("wait 0.1");
    EXPECT_EQ(shownChips(), 3);
    Play("expect \"" + passive->SkillData()->GetTranslatedNameText(passive->SkillLevel()) + "\"");
    // Each socket of the photo's cats shows its cat's passive skill too, once the cats are shown again.
    Screen().SetMode(PhotoCustomiseMode::CatMode);
    Play("wait 0.1");
    EXPECT_EQ(shownIn("CatDragContent/Sockets"), 3);
    // The chips' names follow a change of language.
    const std::string english = passive->SkillData()->GetTranslatedNameText(passive->SkillLevel());
    Play("language french\nwait 0.2");
    const std::string french = passive->SkillData()->GetTranslatedNameText(passive->SkillLevel());
    // If the two names were equal, the expect and expect-not below would contradict each other.
    ASSERT_NE(french, english);
    Play("expect \"" + french + "\"\nexpect-not \"" + english + "\"\nlanguage english\nwait 0.2");
}

TEST_F(Studio, TheStudioPlaysTheSagaNodeThatItsRequirementComesFromOrThatThePlayerIsOn) {
    ASSERT_EQ(Screen().SagaNode(), nullptr) << "a new player's photo is no node's";
    // The node has a spot of its own other than the sofa, as checked below. Without that
    // difference, the two ways in could not be told apart by their spot.
    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("1_3");
    ASSERT_TRUE(node);
    ASSERT_FALSE(node->PhotoSpotID.empty());
    const std::string sofa = Screen().PhotoSpotID();
    ASSERT_NE(sofa, node->PhotoSpotID);

    // The node's requirement, with the spot chosen by hand: the studio plays the node there.
    PlayAtTheSofa(node);
    Play("shot studio-node-at-a-chosen-spot.png");
    const auto& requirements = GameContext::Instance()->PhotoRequirementManager;
    EXPECT_EQ(Screen().SagaNode(), node);
    EXPECT_EQ(Screen().PhotoSpotID(), sofa);

    // Entered with nothing, it plays the node that the player is on, at that node's own spot.
    GameContext::Instance()->SagaMapManager->CurrentNode = node;
    Play(R"(trigger GoToSanctuary
wait-view SanctuaryScreen
trigger GotoPhotoCustomiseScreen
wait-view PhotoCustomiseScreen
wait 2)");
    EXPECT_EQ(Screen().SagaNode(), node);
    EXPECT_EQ(Screen().PhotoSpotID(), node->PhotoSpotID);
    requirements->SetRequirements({});
}

TEST_F(Studio, TheBestPropForThePhotoIsHintedByWhatItWouldAdd) {
    using Facts = PhotoCustomisePropEntry::HintFacts;
    const struct {
        Facts facts;
        // Empty where no hint is due. Otherwise it is the power gained over what stands there: 30
        // - 10 = 20 in the first case.
        std::optional<int> gain;
        const char* why;
    } cases[] = {
        {{.Power = 30, .SpaceCurrent = 10, .SpaceBest = 30}, 20, "the best, and better than what stands there"},
        {{.Power = 20, .SpaceCurrent = 10, .SpaceBest = 30}, std::nullopt, "better, but not the best"},
        {{.Power = 30, .SpaceCurrent = 30, .SpaceBest = 30}, std::nullopt, "as good as what stands there"},
        {{.Power = 30, .SpaceCurrent = 10, .SpaceBest = 30, .Placed = true}, std::nullopt, "already in the photo"},
        {{.Power = 30, .SpaceCurrent = 10, .SpaceBest = 30, .CanLevelUp = true}, std::nullopt, "says it can grow"},
        {{.Power = 30, .SpaceCurrent = 10, .SpaceBest = 30, .NewUserFlowComplete = false}, std::nullopt, "new player"},
        {{.Power = 30, .SpaceCurrent = 10, .SpaceBest = 30, .ForPhotoEvent = true}, std::nullopt, "photo event"},
    };
    // Fields that a case leaves out keep their defaults. So the new-player flow has to count as
    // complete by default, or the first case could give no gain.
    for (const auto& [facts, gain, why] : cases)
        EXPECT_EQ(PhotoCustomisePropEntry::HighestPowerGain(facts), gain) << why;

    // The corner sofa brings tag 2301 and the teal sofa that stands there does not. A requirement is chosen before
    // the studio opens, which weighs the spaces then.
    Require({2301});
    // The spaces worked out their best set-up when the studio opened, before this requirement
    // existed, so each has to do it again.
    for (const auto& space : Screen().PropManager()->FurnitureSpots()) space->RefreshOptimalSetup();
    Play(R"(tap PropSpace1
wait 2
expect "Best +")");
}

TEST_F(Studio, TheCardsOpenTheDetailsTheLevelUpAndTheStore) {
    // The script does the checking: each wait-view needs its popup to open, and each back has to
    // lead to the studio again. It goes through the furniture strip first, then taps Next to reach
    // the cats' cards.
    Play(R"(tap PropSpace1
wait 2
tap Details
wait-view FurnitureLevelUpPopup
expect "Teal Sofa"
back
wait-view PhotoCustomiseScreen
wait 1
tap PropSpace1
wait 2
tap "More furniture"
wait-view StorePopup
back
wait-view PhotoCustomiseScreen
wait 1
expect "What fits here"
tap "Done"
wait 1
tap "Next"
wait 1
tap "Add cats"
wait 2
tap LevelUp
wait-view CatLevelUpPopup
back
wait-view PhotoCustomiseScreen
wait 1
tap Details
wait-view CatProfilePopup)");
}

TEST_F(Studio, CatsOnASwappedPropAreSeatedOnTheNewOne) {
    PhotoCustomisePropManager& props = *Screen().PropManager();
    Handle<SanctuaryPropSpace> sofa;
    for (const auto& space : props.FurnitureSpots()) {
        if (space->ID() == 1) sofa = space;
    }
    // Both the space and a prop on it are needed, since the swap has to replace something.
    ASSERT_TRUE(sofa && sofa->PropData());
    Handle<CatSpawnPoint> cushion;
    // Any seat that belongs to the sofa will do; if there are several, the last one is used.
    for (const auto& point : Cats().SpawnPoints()) {
        if (point->PropSpace() == sofa) cushion = point;
    }
    ASSERT_TRUE(cushion);
    const auto cat = Cats().GetCatsEquippedInPhoto().at(0);
    // Puts a cat that is already in the photo on the sofa, so the count of three does not change.
    ASSERT_TRUE(Cats().EquipCat(cat, cushion, false));

    std::shared_ptr<const Balancing::ItemData> corner;
    // The corner sofa is among the choices because the fixture added it to the inventory.
    for (const auto& item : props.ValidProps(*sofa)) {
        if (item->ID == CornerSofa) corner = item;
    }
    ASSERT_TRUE(corner);
    props.EquipProp(corner, sofa);
    ASSERT_TRUE(
        GetDriver().StepUntil([&] { return !props.Equipping() && sofa->PropData()->PropID == CornerSofa; }, 10));
    Play("wait 0.5");

    // Looked up again by the cat's id, as the swap may have changed where the cat sits.
    const auto agent = GameContext::Instance()->CatSpawnManager->GetCatAgent(cat->ID());
    ASSERT_TRUE(agent && agent->CurrentSpawnPoint());
    // The space outlives its props, so a seat of the new sofa still answers with the same space.
    EXPECT_EQ(agent->CurrentSpawnPoint()->PropSpace(), sofa);
    EXPECT_EQ(Cats().GetCatsEquippedInPhoto().size(), 3u);
}

TEST_F(Studio, TakingThePhotoStraightAwayCapturesTheMaskAndPacksTheStagedCats) {
    // Called with no step taken towards the photo first, so the capture and the packing have to be
    // complete on return.
    const auto params = Screen().TakePhotoHandler()->GetSubmitScreenEnterParams();
    ASSERT_TRUE(params && params->PhotoTexture && params->PhotoData);
    const PixelSize size = params->PhotoTexture->Size();
    // The mask is 1640 x 860 of the 2000 x 1125 canvas, on the driver's 1280 x 720 screen.
    EXPECT_EQ(size.width, 1049);
    EXPECT_EQ(size.height, 550);
    EXPECT_EQ(params->UserCats.size(), 3u);
    EXPECT_EQ(params->PhotoTags, *Screen().RequirementsManager()->TagsFound());
}

TEST_F(Studio, ATutorialStepMarksTheButtonOfOneFurnitureSpotForTheTutorial) {
    const auto buttons = Screen().Object().GetComponentsInChildren<PhotoCustomisePropSpace>();
    // With a single button, marking the right one could not be told from marking them all.
    ASSERT_GE(buttons.size(), 2u);
    const int spot = buttons[1]->PropSpaceID;
    std::shared_ptr<Ombrel::Tutorial::ATutorialAction> step;
    // Builds the action from YAML by its class name, the way data would describe it. The doubled
    // braces come out of the formatting as single ones.
    Values::Read(
        step,
        Bake::ParseYaml(
            fmt::format("{{class: Ombrel::Tutorial::TargetFurnitureSpotAction, furnitureSpotID: {0}}}", spot), "test"),
        {});
    step->Perform();
    // The mark sits somewhere inside the button's face.
    const std::function<Handle<SceneObject>(const SceneObject&)> mark = [&mark](const SceneObject& object) {
        for (const auto& child : object.Children()) {
            if (child->Name() == "Target") return child;
            if (const auto found = mark(*child)) return found;
        }
        return Handle<SceneObject>();
    };
    for (const auto& button : buttons) {
        const auto target = mark(button->Object());
        ASSERT_TRUE(target);
        // Each button carries a mark, so what is tested is which one is switched on.
        EXPECT_EQ(target->IsActiveSelf(), button->PropSpaceID == spot) << button->PropSpaceID;
    }
}

// A card's animator shows whether its prop or cat is in the photo, also after the strip revealed its cards one by one.
TEST_F(Studio, TheCardsSayWhetherTheirPropOrCatIsInThePhoto) {
    const auto cardStates = [](const auto& card) {
        // The card's type is a template parameter here, so the template keyword is needed before
        // the call's type argument.
        return card->template GetComponent<Animator>()->GetInteger("CardStates");
    };
    Play("tap PropSpace1\nwait 2");
    const auto placedProps = Screen().PropManager()->GetItemDataEquippedInPhoto();
    int shownPlaced = 0;
    for (const auto& card : Screen().PropCarousel()->Object().GetComponentsInChildren<PhotoCustomisePropEntry>()) {
        // An entry without an animator has no state to compare.
        if (!card->GetComponent<Animator>()) continue;
        const bool placed = std::ranges::any_of(placedProps, [&](const auto& item) { return card->IsShowing(item); });
        EXPECT_EQ(cardStates(card), placed ? 1 : 0);
        shownPlaced += placed ? 1 : 0;
    }
    // The loop alone would pass if no card were marked as placed; this makes sure that one was.
    EXPECT_EQ(shownPlaced, 1) << "the sofa that stands there";

    Play("tap \"Done\"\nwait 1\ntap \"Next\"\nwait 1\ntap \"Add cats\"\nwait 2");
    int cards = 0;
    for (const auto& card : Screen().CatCarousel()->Object().GetComponentsInChildren<PhotoCustomiseCatEntry>()) {
        for (const auto& cat : VOSKUser::Current()->OwnedCats()) {
            if (!card->IsShowing(cat)) continue;
            EXPECT_EQ(cardStates(card), Cats().IsCatEquippedForPhoto(cat->ID()) ? 1 : 0) << cat->Name();
            ++cards;
        }
    }
    // One card for each owned cat: a card missing or doubled changes the count.
    EXPECT_EQ(cards, VOSKUser::Current()->GetOwnedCatCount());
}

// Each card tells what its prop or cat adds to the tag power that the HUD adds up for the photo's requirement, if any.
TEST_F(Studio, EachCardShowsTheTagPowerItsPropOrCatBringsToTheTask) {
    // A photo that asks for no tag shows no pill at all.
    const auto shown = [](const auto& card) -> std::string {
        if (!card->Object().Find("Power")->IsActiveSelf()) return "hidden";
        return card->Object().Find("Power/Value")->template GetComponent<TextGraphic>()->Text();
    };
    const auto& inventory = GameContext::Instance()->InventoryManager;
    // The first pass uses the photo as the fixture opened it, the second enters again with a saga
    // task.
    for (const bool task : {false, true}) {
        SCOPED_TRACE(task ? "a task" : "the photo it opened on");
        if (task) {
            Play("trigger GoToSanctuary\nwait-view SanctuaryScreen");
            PlayAtTheSofa(BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("1_1"));
        }
        const auto requirement = PhotoRequirementManager::ActiveRequirement();
        ASSERT_TRUE(requirement || !task);
        // Zero without a requirement or without a holder, so the loops can ask about any card.
        const auto power = [&](const auto& holder) {
            return requirement && holder ? holder->GetTagPowerForRequirement(requirement.get()) : 0;
        };
        Play("tap PropSpace1\nwait 2");
        int powered = 0;
        for (const auto& card : Screen().PropCarousel()->Object().GetComponentsInChildren<PhotoCustomisePropEntry>()) {
            for (const auto& item : inventory->GetOwnedItems(true)) {
                if (!card->IsShowing(item)) continue;
                const int expected = power(inventory->GetInventoryItem(item->ID));
                EXPECT_EQ(shown(card), task ? std::to_string(expected) : "hidden") << item->ID;
                powered += expected > 0 ? 1 : 0;
            }
        }
        // Zeros everywhere would satisfy the comparison above, so at least one prop has to bring
        // some power.
        if (task) EXPECT_GT(powered, 0) << "the sofa has the task's tags";
        Play("tap \"Done\"\nwait 1\ntap \"Next\"\nwait 1\ntap \"Add cats\"\nwait 2");
        powered = 0;
        for (const auto& card : Screen().CatCarousel()->Object().GetComponentsInChildren<PhotoCustomiseCatEntry>()) {
            for (const auto& cat : VOSKUser::Current()->OwnedCats()) {
                if (!card->IsShowing(cat)) continue;
                const int expected = power(cat);
                EXPECT_EQ(shown(card), task ? std::to_string(expected) : "hidden") << cat->Name();
                powered += expected > 0 ? 1 : 0;
            }
        }
        if (task) EXPECT_GT(powered, 0);
    }
}

TEST_F(Studio, EverySpotOpensFromTheOtherRoomWithItsButtonsClearOfTheTagPowerAndTheTagsHint) {
    int hints = 0;
    for (const char* spot :
         {"BedroomDresser", "LivingWindow", "BedroomBed", "LivingCatTree", "BedroomNook", "LivingSofa"}) {
        SCOPED_TRACE(spot);
        // The room changes with each of them, and its furniture may be loaded already. The last visit's hint closes.
        Play("wait 2\ntrigger GoToSanctuary\nwait-view SanctuaryScreen");
        // As on the player's first visits, the tags button's hint opens.
        PlayerProfile::SetInt(std::string(ShowTagsTooltip::SHOWN_TIMES_KEY), 0);
        // Opens the studio with the spot given by name, past the screen for choosing one.
        FlowManager::Instance()->Trigger("GotoPhotoCustomiseScreen",
                                         std::make_shared<PhotoStudioParams>(spot, nullptr, nullptr));
        // The text looked for is a number format left unfilled, which must not be on screen once
        // the studio is ready.
        Play("wait-view PhotoCustomiseScreen\nwait 3\nexpect-not \"{0:N0}\"");
        ASSERT_TRUE(Screen().InitialisationFinished());
        EXPECT_EQ(Screen().PhotoSpotID(), spot);

        const Rect shown = RectTransform::Of(*Screen().Object().Find("SafeArea/TagPower")).ScreenRect();
        // The tag power's rectangle grown by 4 pixels on every side, so a button that merely
        // touches it fails as well.
        const Rect power = Rect::FromMinMax(shown.Min() - Vec2(4), shown.Max() + Vec2(4));
        // Where it would hide a furniture button, it waits for another visit.
        const auto hint = Screen().Object().GetComponentInChildren<ShowTagsTooltip>(Inactive::Include);
        ASSERT_TRUE(hint);
        // The hint counts as open once it is active and has grown to its full size.
        const bool hinting = hint->Object().IsActiveInHierarchy() && hint->Object().LocalScale() == Vec3(1);
        // The counter was set to 0 above, so it reads 1 where the hint opened. Where the hint held
        // back, the visit must not use up one of its showings.
        EXPECT_EQ(PlayerProfile::GetInt(std::string(ShowTagsTooltip::SHOWN_TIMES_KEY), 0), hinting ? 1 : 0);
        const Rect hinted = hinting ? RectTransform::Of(hint->Object()).ScreenRect() : Rect{};
        hints += hinting;
        int buttons = 0;
        for (const auto& button : Screen().Object().GetComponentsInChildren<PhotoCustomisePropSpace>()) {
            const Rect rect = RectTransform::Of(*button).ScreenRect();
            EXPECT_FALSE(rect.Overlaps(power)) << button->Object().Name();
            EXPECT_FALSE(rect.Overlaps(hinted)) << button->Object().Name() << " under the tags hint";
            ++buttons;
        }
        // Without any button the overlap checks would never have run.
        EXPECT_GT(buttons, 0);
    }
    // The hint may hold back at a spot, but not at more than two of the six.
    EXPECT_GE(hints, 4) << "the hint opens beside or below its button at most spots";
}

TEST_F(Studio, TheFurnitureStripNamesTheSpotBeingFurnished) {
    Play("tap PropSpace1\nwait 2");
    const auto names = Screen().PropCarousel()->Object().GetComponentsInChildren<FurnitureSpotName>();
    ASSERT_EQ(names.size(), 1u);
    // The key ends in the number of the space that was tapped, so it shows that the name follows
    // the choice.
    EXPECT_EQ(names[0]->GetComponent<Ombrel::UI::LocaliseTextBase>()->Key(), "customize.slot_name_1");
    Play("expect \"What fits here\"");
}

// The cat strip orders the player's own list, so every later reader of it sees the photo's order; it waits for the
// studio and its cat manager when it is set up before them.
TEST_F(Studio, TheCatStripSortsThePlayersOwnListOnceTheStudioIsThere) {
    VOSKUser& user = *VOSKUser::Current();
    // A tag that only one cat shows makes that cat the best for the photo, whatever its id.
    std::shared_ptr<const CatData> best;
    int unique = -1;
    for (const auto& cat : user.OwnedCats()) {
        for (const int tag : cat->GetCatTags()) {
            const bool shared = std::ranges::any_of(user.OwnedCats(), [&](const auto& other) {
                return other != cat && std::ranges::count(other->GetCatTags(), tag) > 0;
            });
            // Among cats with a tag of their own, the one with the highest id wins. That keeps the
            // sort by id further down from putting it first by itself.
            if (!shared && (!best || cat->ID() > best->ID())) best = cat, unique = tag;
        }
    }
    ASSERT_TRUE(best);
    Require({unique});
    user.SortOwnedCats(CatDataIDSorter);
    // Were this cat in front already, the later check could not show that the strip sorted
    // anything.
    ASSERT_NE(user.OwnedCats().front(), best);

    GameContext& context = *GameContext::Instance();
    const Handle<PhotoCustomiseScreen> screen = context.PhotoCustomiseScreen;
    // Makes the studio look as if it had not been set up. Until the handle is put back, Screen()
    // would dereference an empty one, so the local copy is used.
    context.PhotoCustomiseScreen = nullptr;
    // Starts the strip while the studio is absent; it has to keep waiting through the frames that
    // follow instead of failing or sorting early.
    screen->CatCarousel()->Initialise();
    Play("wait 0.3");
    EXPECT_NE(user.OwnedCats().front(), best) << "waits for the studio";
    context.PhotoCustomiseScreen = screen;
    Play("wait 0.1");
    EXPECT_EQ(user.OwnedCats().front(), best);
    // Checks the whole order and not just its head, with the same sorter that the strip is meant
    // to use.
    EXPECT_TRUE(std::ranges::is_sorted(user.OwnedCats(), CatDataPhotoCustomiseRequiredTagsSorter));
    GameContext::Instance()->PhotoRequirementManager->SetRequirements({});
}

TEST_F(Studio, ASagaTaskShowsItsNumberAndTicksTheRequiredTagsThatThePhotoShows) {
    const auto content = [](std::string_view name) { return Screen().Object().FindAll(name).at(0); };
    EXPECT_FALSE(content("SagaNode")->IsActiveSelf()) << "a free photo is no task";
    EXPECT_FALSE(content("EventPrompt")->IsActiveSelf());

    const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName("1_3");
    ASSERT_TRUE(node);
    // Enters the studio again, so anything taken from the screen before this belongs to the
    // earlier visit.
    PlayAtTheSofa(node);
    Play("expect \"Task 1-3\"");
    EXPECT_TRUE(content("SagaNode")->IsActiveSelf());
    EXPECT_FALSE(content("EventPrompt")->IsActiveSelf());

    const auto required = PhotoRequirementManager::ActiveRequirement()->RequiredTags;
    ASSERT_FALSE(required.empty());
    // Reads the chips afresh at each call and files their looks under the tag they stand for.
    const auto chipsLook = [&] {
        std::map<int, FrameTag::Look> looks;
        for (const auto& chip : content("SagaNode")->GetComponentsInChildren<FrameTag>()) {
            looks[chip->TagID()] = chip->CurrentLook();
        }
        return looks;
    };
    // Compares the chips with the tags that the studio itself found, so the test need not know
    // which props or cats bring them. A failed ASSERT inside leaves this lambda, not the test.
    const auto expectLooks = [&](std::string_view when) {
        const auto& found = *Screen().RequirementsManager()->TagsFound();
        auto looks = chipsLook();
        // One chip for each required tag; a tag with no chip would otherwise be added by the
        // look-up below with a default look.
        ASSERT_EQ(looks.size(), required.size()) << when;
        for (const int tag : required) {
            const bool shown = std::ranges::count(found, tag) > 0;
            EXPECT_EQ(looks[tag], shown ? FrameTag::Look::EquippedInCameraFrame : FrameTag::Look::Default)
                << tag << " " << when;
        }
    };
    expectLooks("with the cats seated");
    // The sofa's props show one of the task's tags.
    EXPECT_GT(std::ranges::count(chipsLook() | std::views::values, FrameTag::Look::EquippedInCameraFrame), 0);
    const auto cats = Cats().GetCatsEquippedInPhoto();
    ASSERT_FALSE(cats.empty());
    // Taking the cats out takes their tags with them, and the chips have to follow without the
    // studio being opened again.
    for (const auto& cat : cats) Cats().RemoveCat(cat, false);
    Play("wait 0.1");
    expectLooks("without cats");
    GameContext::Instance()->PhotoRequirementManager->SetRequirements({});
}

TEST_F(Studio, LeftUnderAPopupTheStudioComesBackWithItsInterface) {
    // The popup opens over the studio and leads through the node's screen back into it. The task's
    // number on screen at the end shows that the interface came back as well.
    Play(R"(trigger ChapterSelect
wait-view ChapterSelectPopup
tap Chapter1/Card/Enter
wait-view PhotoNodeSelectScreen
tap Play
wait-view PhotoCustomiseScreen
wait 2
expect "Task 1-")");
}

TEST_F(Studio, TheStepBarTakesAStepMadeWhileItIsHiddenAndShowsItWhenItComesBack) {
    const auto bars = Screen().Object().GetComponentsInChildren<PhotoCustomiseProgressBar>(Inactive::Include);
    ASSERT_EQ(bars.size(), 1u);
    SceneObject& bar = bars[0]->Object();
    const auto fill = bar.GetComponentInChildren<Ombrel::UI::ImageSlicedFilled>(Inactive::Include);
    ASSERT_TRUE(fill);
    // While the bar is off it cannot move its fill, so the step made next has to be remembered and
    // applied when it is shown.
    bar.SetActive(false);
    Screen().SetMode(PhotoCustomiseMode::CatMode, true);
    bar.SetActive(true);
    Play("wait 0.5");
    // The cat step is the middle one of three, so the bar stands at a half.
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
}

}  // namespace

// A kitten staged beside grown cats steps a little towards the camera as the photo starts, from its seat, so that
// framing again leaves it where it is; the grown cats keep their seats.
TEST_F(Studio, AKittenBesideGrownCatsStepsFromItsSeatTowardsTheCameraAsThePhotoStarts) {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    ASSERT_TRUE(online && online->SolvaneUser());
    // Adds a kitten to the signed-in player and enters the studio again by way of the spot screen.
    // The doubled braces are single ones in the request.
    Play(fmt::format(R"(admin POST debug_users/cats {{"owner_id":{},"new_cat":{{"name":"Pip","is_kitten":true}}}})",
                     online->SolvaneUser()->SolvaneID) +
         "\ntrigger PhotoSpotSelectScreen\nwait-view PhotoSpotSelectScreen\ntap \"The sofa\"\n"
         "wait-view PhotoCustomiseScreen\nwait 2");
    CatPtr kitten;
    for (const auto& cat : VOSKUser::Current()->OwnedCats()) {
        if (cat->IsKitten()) kitten = cat;
    }
    ASSERT_TRUE(kitten);
    const auto staged = Cats().GetCatsEquippedInPhoto();
    ASSERT_FALSE(staged.empty());
    // The seat is taken from the cat's agent, so it has to be read before the cat is removed.
    Handle<CatSpawnPoint> seat;
    for (const auto& agent : Cats().GetCatAgentsEquippedInPhoto()) {
        if (agent->Data() == staged.back()) seat = agent->CurrentSpawnPoint();
    }
    ASSERT_TRUE(seat);
    // A cat leaves first, because three are staged already and a fourth would be refused.
    Cats().RemoveCat(staged.back(), false);
    ASSERT_TRUE(Cats().EquipCat(kitten, seat, false));
    // The first Next leads from the furniture to the cats and the second on to the photo.
    Play("tap \"Next\"\nwait 1\ntap \"Next\"\nwait-view PhotoEditScreen\nwait 1.5");

    // Measures over the floor alone, so a difference in height between a cat and its seat does not
    // count as a step.
    const auto floor = [](Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); };
    const auto agents = Cats().GetCatAgentsEquippedInPhoto();
    const Vec3 camera = Camera::Main()->Object().Position();
    ASSERT_EQ(std::ranges::count_if(agents, [](const auto& agent) { return agent->Data()->IsKitten(); }), 1);
    for (const auto& agent : agents) {
        const Vec3 at = agent->Object().Position(), home = agent->CurrentSpawnPoint()->Position();
        if (!agent->Data()->IsKitten()) {
            EXPECT_LT(floor(at, home), 0.01f) << agent->Data()->Name() << " keeps its seat";
            continue;
        }
        // The step has to be visible but short, between 0.2 and 2.5 units, and the next check
        // makes sure that it leads towards the camera.
        EXPECT_GT(floor(at, home), 0.2f);
        EXPECT_LE(floor(at, home), 2.5f);
        EXPECT_LT(floor(at, camera), floor(home, camera)) << "nearer the camera than its seat";
        // Posing starts from the seat and not from where the kitten stands now. Were it added to
        // the current place, a second call would bring the kitten nearer still.
        PhotoEditFraming::PoseForCamera(agents, camera);
        EXPECT_LT(floor(agent->Object().Position(), at), 0.01f) << "framed again, it stays";
    }
}
