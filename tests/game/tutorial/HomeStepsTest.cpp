#include "bake/Bake.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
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
            if (!agent || !agent->Data() || agent->Data()->ID() != catID) continue;
            for (const auto& effect : agent->Object().GetComponentsInChildren<ParticleSystem>()) {
                playing += effect->IsPlaying();
            }
        }
        return playing;
    }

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
    ASSERT_GE(cats.size(), 2u);
    const int first = VOSKUser::Current()->FirstCat()->ID();
    const int other = cats.front() == first ? cats.back() : cats.front();

    // No kitten from the picker: the step looks for cat 0, and plays nothing.
    Make<HighlightCatAgentAction>("{catToHighlight: NUFKitten, vfxToPlay: EquipPoof}")->Perform();
    Make<HighlightCatAgentAction>("{catToHighlight: AllCats, vfxToPlay: NoSuchEffect}")->Perform();
    Play("wait 0.1");
    for (const int cat : cats) EXPECT_EQ(Playing(cat), 0) << cat;

    Make<HighlightCatAgentAction>("{catToHighlight: FirstCat, vfxToPlay: EquipPoof}")->Perform();
    Play("wait 0.1");
    EXPECT_GT(Playing(first), 0);
    EXPECT_EQ(Playing(other), 0);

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
    const int before = marks();
    const auto step = Make<CTACatInteraction>("{catCTAEffect: cats/TapMeHearts}");
    bool finished = false;
    step->OnComplete.Subscribe(step.get(), [&] { finished = true; });
    step->Perform();
    Play("wait 1\nshot cats-to-tap.png");
    EXPECT_EQ(marks() - before, static_cast<int>(HomeCats().size()));
    EXPECT_FALSE(finished) << "it lasts while the home shows";

    Play("tap \"Photo\"\nwait-view PhotoSpotSelectScreen 10\nwait 0.5");
    EXPECT_EQ(marks(), before);
    EXPECT_TRUE(finished);
}

}  // namespace
