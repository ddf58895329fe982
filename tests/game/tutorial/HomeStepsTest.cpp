/*
 * Runs single tutorial actions and conditions against a live home, without the tutorial that would
 * normally lead to them. Make builds each one from a line of YAML, and the test then performs it
 * or asks it once. Effects are judged by the particle systems found in the scene, conditions by
 * their answer against the state of the player and the home. The table test for photo tags at the
 * end calls a static function and needs no running game.
 */
#include "bake/Bake.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/props/SanctuaryManager.h"
#include "game/tutorial/steps/GameConditions.h"
#include "game/tutorial/steps/SanctuarySteps.h"
#include "lib/storage/PlayerProfile.h"
#include "support/PlayTest.h"

namespace {

using namespace Ombrel::Tutorial;

class HomeSteps : public PlayTest {
protected:
    void SetUp() override { Play("wait-view SanctuaryScreen\nwait 1"); }

    /// A step with its settings, as the tutorial's data would write them.
    template <class Step>
    static std::shared_ptr<Step> Make(std::string_view settings) {
        auto step = std::make_shared<Step>();
        LoadFields(*step, Bake::ParseYaml(settings, "test"));
        return step;
    }

    /// The particles that play on a cat of the home, by the cat's id.
    static int Playing(int catID) {
        int playing = 0;
        for (const auto& agent : GameContext::Instance()->Sanctuary3DScreen->SanctuaryCats()) {
            // Agents can be missing or have no cat data yet. An id without an agent gives 0, so a
            // 0 means something only for ids taken from HomeCats.
            if (!agent || !agent->Data() || agent->Data()->ID() != catID) continue;
            for (const auto& effect : agent->Object().GetComponentsInChildren<ParticleSystem>()) {
                // IsPlaying adds 1 or 0, so the result counts effects, wherever below the agent
                // they are attached.
                playing += effect->IsPlaying();
            }
        }
        return playing;
    }

    // Each call builds a new condition, so nothing carries over from one question to the next.
    template <class Condition>
    static bool Met(std::string_view settings) {
        return Make<Condition>(settings)->IsConditionMet();
    }

    // Inactive agents are left out, so the list holds just the cats that are on show and can carry
    // a mark.
    static std::vector<int> HomeCats() {
        std::vector<int> ids;
        for (const auto& agent : GameContext::Instance()->Sanctuary3DScreen->SanctuaryCats()) {
            if (agent && agent->Data() && agent->Object().IsActiveSelf()) ids.push_back(agent->Data()->ID());
        }
        return ids;
    }
};

TEST_F(HomeSteps, AnEffectPlaysOnTheCatsPickedAndOnNoneForAnEffectOrAKittenThatIsNotThere) {
    const auto cats = HomeCats();
    // One cat has to be picked and another left alone, so a single cat would prove nothing.
    ASSERT_GE(cats.size(), 2u);
    const int first = VOSKUser::Current()->FirstCat()->ID();
    // With cats 4 and 7, a first cat of 4 gives 7 and a first cat of 7 gives 4.
    const int other = cats.front() == first ? cats.back() : cats.front();

    // No kitten from the picker: the step looks for cat 0, and plays nothing.
    Make<HighlightCatAgentAction>("{catToHighlight: NUFKitten, vfxToPlay: EquipPoof}")->Perform();
    Make<HighlightCatAgentAction>("{catToHighlight: AllCats, vfxToPlay: NoSuchEffect}")->Perform();
    Play("wait 0.1");
    // This check covers both calls above and has to come before an effect is really started, as
    // its particles could still be playing later.
    for (const int cat : cats) EXPECT_EQ(Playing(cat), 0) << cat;

    Make<HighlightCatAgentAction>("{catToHighlight: FirstCat, vfxToPlay: EquipPoof}")->Perform();
    Play("wait 0.1");
    EXPECT_GT(Playing(first), 0);
    EXPECT_EQ(Playing(other), 0);

    // The same settings that found no kitten above now find this cat, because the step looks the
    // id up when it runs.
    PlayerProfile::SetInt("tutorial:kitten", other);
    Make<HighlightCatAgentAction>("{catToHighlight: NUFKitten, vfxToPlay: EquipPoof}")->Perform();
    Play("wait 0.1");
    EXPECT_GT(Playing(other), 0);
}

TEST_F(HomeSteps, EveryCatOnShowIsMarkedToBeTappedUntilTheScreenChanges) {
    const auto marks = [] {
        int count = 0;
        for (const auto& effect : Scenes::FindComponents<ParticleSystem>())
            count += effect->Object().Name() == "Hearts";
        return count;
    };
    // Hearts that are in the scene already are subtracted, so only those the step adds are
    // compared with the number of cats.
    const int before = marks();
    const auto step = Make<CTACatInteraction>("{catCTAEffect: cats/TapMeHearts}");
    bool finished = false;
    // Subscribed before Perform, so that a step finishing at once would be caught as well.
    step->OnComplete.Subscribe(step.get(), [&] { finished = true; });
    step->Perform();
    Play("wait 1\nshot cats-to-tap.png");
    EXPECT_EQ(marks() - before, static_cast<int>(HomeCats().size()));
    EXPECT_FALSE(finished) << "it lasts while the home shows";

    // Leaving the home must do both: take the marks away and complete the step. The half second
    // leaves time for that after the new view is reached.
    Play("tap \"Photo\"\nwait-view PhotoSpotSelectScreen 10\nwait 0.5");
    EXPECT_EQ(marks(), before);
    EXPECT_TRUE(finished);
}

TEST_F(HomeSteps, ConditionsReadTheHomeThePlayerAndTheEventsAsTheyStand) {
    EXPECT_TRUE(Met<IsSanctuaryReady>("{}"));
    EXPECT_TRUE(Met<IsSagaMapScreenAnimationComplete>("{}"));
    EXPECT_TRUE(Met<IsCloudSaveResolved>("{}"));
    EXPECT_TRUE(Met<IsEventActive>("{eventType: None}"));
    EXPECT_FALSE(Met<IsTrendsUnlocked>("{}"));
    EXPECT_FALSE(Met<IsTrendResubmit>("{showIfResubmit: false}"));
    EXPECT_FALSE(Met<ArePhotoRequirementsMet>("{}")) << "no photo has been handed in";

    // The limit comes from the player, so the test does not depend on the balancing. One more than
    // the limit must fail, which shows that the number is really compared.
    const int limit = VOSKUser::Current()->PopulationLimit();
    EXPECT_TRUE(Met<UserHasPopulationLimit>("{populationLimit: " + std::to_string(limit) + "}"));
    EXPECT_FALSE(Met<UserHasPopulationLimit>("{populationLimit: " + std::to_string(limit + 1) + "}"));
    EXPECT_FALSE(Met<HasClaimedLevelReward>("{level: 999}"));

    // Spots that hold a prop, one that holds none and one the home does not know.
    std::vector<int> filled, empty{987654};
    for (const auto& [spot, prop] : GameContext::Instance()->SanctuaryManager->Spaces()) {
        (prop > 0 ? filled : empty).push_back(spot);
    }
    ASSERT_FALSE(filled.empty());
    const auto spots = [](int a, int b, int count) {
        return "{spotIDs: [" + std::to_string(a) + ", " + std::to_string(b) +
               "], numSpotsToFill: " + std::to_string(count) + "}";
    };
    // One of the two spots holds a prop: enough when one is asked for, too few when two are.
    EXPECT_TRUE(Met<FurnitureSpotsFilled>(spots(filled[0], empty[0], 1)));
    EXPECT_FALSE(Met<FurnitureSpotsFilled>(spots(filled[0], empty[0], 2)));
    EXPECT_FALSE(Met<FurnitureSpotsFilled>(spots(empty[0], empty[0], 1)));
}

TEST(PhotoRequirementMatch, CountsEachRequiredAndOptionalTagThatThePhotoShows) {
    using State = ArePhotoRequirementsMet::TargetState;
    struct Case {
        std::vector<int> required, optional, photo;
        State expected;
    };
    // The state compares the tags found with all tags listed, required and optional together. In
    // the first row 3 of 3 are found, and the extra 9 does not matter; in the second 1 of 3 gives
    // Some. With nothing listed, 0 of 0 gives None and not All.
    const Case cases[] = {
        {{1, 2}, {3}, {3, 2, 1, 9}, State::All},
        {{1, 2}, {3}, {2}, State::Some},
        {{1, 2}, {3}, {3}, State::Some},
        {{1, 2}, {3}, {9}, State::None},
        {{1, 2}, {}, {}, State::None},
        {{1, 1}, {}, {1}, State::All},  // a tag listed twice counts twice
        {{}, {}, {1}, State::None},
    };
    for (const auto& c : cases) {
        // The rows have no names, so the sizes are printed to tell which one failed.
        EXPECT_EQ(ArePhotoRequirementsMet::MatchState(c.required, c.optional, c.photo), c.expected)
            << c.required.size() << " required, " << c.optional.size() << " optional, " << c.photo.size() << " shown";
    }
}

}  // namespace
