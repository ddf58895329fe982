/*
 * Builds a spawner with a prop assigned and one without, and follows the prop template's reference
 * count through spawning and cleanup. The count has to return to where it began, or the template
 * would stay loaded.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/debug/PropTestSpawn.h"
#include "game/sanctuary/SanctuaryTest.h"

namespace {

constexpr int TealSofa = 10011;

class PropTestSpawnScene : public SanctuaryTest {
protected:
    static int References(int propID) {
        return Data::PropDatabase::Instance()->GetPropByID(propID)->Template.ReferenceCount();
    }
};

TEST_F(PropTestSpawnScene, ShowsTheAssignedPropAndLetsItGoWhenRemoved) {
    // Compared as a difference, since others may hold the template too.
    const int before = References(TealSofa);
    const auto spawn = Build("components: [PropTestSpawn: {assignedPropID: 10011}]")->GetComponent<PropTestSpawn>();
    // The prop does not appear at once, so the scene is stepped until it does.
    ASSERT_TRUE(GetDriver().StepUntil([&] { return static_cast<bool>(spawn->Spawned()); }, 10));
    EXPECT_EQ(spawn->Spawned()->Parent(), &spawn->Object());
    EXPECT_EQ(References(TealSofa), before + 1);
    spawn->Cleanup();
    EXPECT_FALSE(spawn->Spawned());
    EXPECT_EQ(References(TealSofa), before);

    const auto none = Build("components: [PropTestSpawn]")->GetComponent<PropTestSpawn>();
    // Allows time for a wrong spawn to show before checking that there is none.
    Play("wait 0.5");
    EXPECT_FALSE(none->Spawned());
    EXPECT_TRUE(none->Object().Children().empty());
}

}  // namespace
