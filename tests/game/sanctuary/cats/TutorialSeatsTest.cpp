/*
 * Plays up to the home screen, sends the cats to the tutorial's spawn points with one idle asked
 * for, and checks that the first cat has that idle, all active cats stand on such points and no
 * hero cat is active.
 */
#include "game/app/GameContext.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnManager.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "support/PlayTest.h"

namespace {

using TutorialSeats = PlayTest;

TEST_F(TutorialSeats, TheStartingCatsMoveToTheTutorialsPointsWithTheIdlesAskedFor) {
    Play("wait-view SanctuaryScreen 60\nwait 1");
    const auto manager = GameContext::Instance()->CatSpawnManager;
    manager->SetNUFPositions({6});
    Play("wait 0.2");

    CatSpawnManager::Agents cats;
    manager->GetActiveCats(cats);
    // Without a cat the loop below would pass without checking anything.
    ASSERT_FALSE(cats.empty());
    EXPECT_EQ(cats[0]->GetCurrentIdle(), 6);
    for (const auto& cat : cats) EXPECT_TRUE(cat->HasValidSpawnPoint() && cat->CurrentSpawnPoint()->NUFSpawnPoint());
    EXPECT_FALSE(manager->HeroCatActive());
}

}  // namespace
