/*
 * Checks when a feature counts as unlocked, what is saved of it and when listeners are told. SetUp
 * builds a manager with three conditions and raises the end of the boot by hand; the tests then
 * change the level or node grades on the server and compare IsUnlocked, the saved flag and m_told.
 * The boot puts one entry in m_told, and the later unlocks in these tests must add none.
 */
#include "game/app/BootEvents.h"
#include "game/hud/HudTest.h"
#include "game/progression/FeatureManager.h"
#include "game/progression/level/UserXPComponent.h"
#include "lib/storage/PlayerProfile.h"

namespace {

/// Rehoming opens at level 1, breeding at level 2 and the photo feed with the second node, in the whole game.
class FeatureUnlocks : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // What unlockData means depends on the kind of unlock: a level number for UserLevel, a
        // node id for NodeComplete.
        m_features = Build(
                         "{components: [FeatureManager: {unlockConditions: ["
                         "{featureToUnlock: Breeding, unlock: UserLevel, unlockData: 2},"
                         "{featureToUnlock: Rehoming, unlock: UserLevel, unlockData: 1},"
                         "{featureToUnlock: PhotoFeed, unlock: NodeComplete, unlockData: 1_2}]}]}")
                         ->GetComponent<FeatureManager>();
        // The subscription has to come before the boot event, or the announcement that event
        // causes would be missed.
        m_features->OnFeatureUnlocked.Subscribe(nullptr, [this](Features feature) { m_told.push_back(feature); });
        EXPECT_FALSE(m_features->IsUnlocked(Features::Breeding)) << "nothing before the boot has finished";
        BootEvents::OnBootFinished().Raise(false, 0);
    }

    Handle<FeatureManager> m_features;
    std::vector<Features> m_told;
};

TEST_F(FeatureUnlocks, AnUnlockedFeatureStaysUnlockedAfterItsConditionFails) {
    EXPECT_EQ(m_told, std::vector{Features::Rehoming}) << "the first boot tells of what is met already";
    EXPECT_FALSE(m_features->IsUnlocked(Features::Breeding));
    // The key exists although Breeding is still locked: it holds false until the unlock, as the
    // GetBool check further down shows by turning true.
    EXPECT_TRUE(PlayerProfile::HasKey("vosk:feature:1")) << "every feature with a condition is written";
    EXPECT_TRUE(m_features->IsUnlocked(Features::Events)) << "no condition";

    Admin("debug_user_xp", R"({"level": 2, "xp": 0})");
    Play("wait 1");
    EXPECT_TRUE(m_features->IsUnlocked(Features::Breeding));
    EXPECT_TRUE(PlayerProfile::GetBool("vosk:feature:1"));

    // Back at level 1 the condition no longer holds. Even a forced check of all features must
    // leave both the unlock and its saved flag as they are.
    Admin("debug_user_xp", R"({"level": 1, "xp": 0})");
    Play("wait 1");
    m_features->ForceCheckFeatures();
    EXPECT_TRUE(m_features->IsUnlocked(Features::Breeding));
    EXPECT_TRUE(PlayerProfile::GetBool("vosk:feature:1"));
    EXPECT_EQ(m_told.size(), 1u) << "a level check tells of nothing";
}

TEST_F(FeatureUnlocks, SagaProgressUnlocksWithoutTellingAndLevelsWaitForTheHome) {
    Admin("debug_saga_node", R"({"node_id": "1_1", "grade": 0})");
    // The condition names node 1_2, so a pass of 1_1 does not meet it, even with the top grade.
    EXPECT_FALSE(m_features->IsUnlocked(Features::PhotoFeed));
    Admin("debug_saga_node", R"({"node_id": "1_2", "grade": 2})");
    EXPECT_TRUE(m_features->IsUnlocked(Features::PhotoFeed));
    EXPECT_TRUE(PlayerProfile::GetBool("vosk:feature:4"));
    EXPECT_EQ(m_told.size(), 1u) << "only a full check tells";

    // As a photo's submission does, the level-up popup is held back while the player is elsewhere.
    UserXPComponent::SetProgLevelPopupBlocked(true);
    Play("trigger GoToSettings\nwait-view SettingsPopup");
    // Level 2 meets Breeding's condition, yet the feature must stay locked while the settings are
    // open.
    Admin("debug_user_xp", R"({"level": 2, "xp": 0})");
    Play("wait 2");
    EXPECT_FALSE(m_features->IsUnlocked(Features::Breeding)) << "not checked away from the home";
    // The block is static state of the component, so it must be lifted again; the popup waits for
    // that, and the check for the popup.
    UserXPComponent::SetProgLevelPopupBlocked(false);
    Play("wait-view ProgLevelUpPopup\nwait 1");
    EXPECT_TRUE(m_features->IsUnlocked(Features::Breeding)) << "checked once the level-up popup shows";
    EXPECT_EQ(m_told.size(), 1u);
}

}  // namespace
