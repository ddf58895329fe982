/*
 * Checks the HUD's helper functions with plain values: number and time formats, links, fitting
 * rectangles and weighted choice. The last test loads portrait framings from a scene description.
 * Most cases need no scene, and the link test reads its result from the log.
 */
#include "game/hud/helpers/Utils.h"

#include "device/ILinks.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/scene/Camera.h"
#include "game/hud/helpers/WeightedOption.h"
#include "game/hud/props/PropPortraitManager.h"
#include "support/EngineTest.h"

namespace {

using GameUtils = EngineTest;

TEST_F(GameUtils, FollowersKeepThreeDigitsAndAreNeverRoundedUp) {
    // Digits beyond the third are cut off: 1,999 gives 1.99k and 999,999 stays at 999k. Zeros at
    // the end of a fraction go, so 2,300 gives 2.3k. There is no unit above m, so the largest int,
    // 2,147,483,647, keeps its three digits and is filled up with a zero.
    const std::pair<int, const char*> cases[] = {
        {0, "0"},          {999, "999"},      {1'000, "1k"},         {1'999, "1.99k"},
        {2'300, "2.3k"},   {10'000, "10k"},   {12'345, "12.3k"},     {999'999, "999k"},
        {100'000, "100k"}, {1'000'000, "1m"}, {12'345'678, "12.3m"}, {std::numeric_limits<int>::max(), "2140m"},
    };
    for (const auto& [followers, text] : cases) EXPECT_EQ(Utils::FormatFollowersToString(followers), text);
}

TEST_F(GameUtils, ATimerRunsOutOnce) {
    float timer = 1;
    EXPECT_FALSE(Utils::UpdateTimer(timer, 0.5f));
    // Only the call that reaches zero returns true; later ones find the timer stopped. A step of
    // 0.5 is exact in a float, so two of them use up the 1 without a remainder.
    EXPECT_TRUE(Utils::UpdateTimer(timer, 0.5f));
    EXPECT_FALSE(Utils::UpdateTimer(timer, 0.5f));
    EXPECT_FALSE(Utils::IsTimerRunning(timer));
}

TEST_F(GameUtils, TakesNumbersApart) {
    // 604,800 s is one week. With two hours and 5.9 s on top this gives 1 week, 0 days, 2 hours, 0
    // minutes and 5 s; the fraction is dropped.
    EXPECT_EQ(Utils::SplitTimeIntoComponents(604'800 + 2 * 3'600 + 5.9f), (Utils::TimeComponents{1, 0, 2, 0, 5}));
    // Each part of the version takes three decimal digits, and leading zeros vanish.
    EXPECT_EQ(Utils::VersionIntToString(1'002'003), "1.2.3");
    // Pieces that are not numbers, and empty ones, are left out without spoiling the rest.
    EXPECT_EQ(Utils::StringToIntList("4:x::-9", ':'), (std::vector{4, -9}));
    EXPECT_FALSE(Utils::StringToIntList("", ':'));
}

TEST_F(GameUtils, OpensOnlyWebPagesAndTheGamesOwnLinks) {
    Utils::OpenURL("https://example.org/$USER_SOLVANE_ID$/$USER_SOLVANE_ID$");
    // The placeholder occurs twice in the address, and both are replaced.
    EXPECT_EQ(Logged("Opening https://example.org/0/0"), 1);

    std::string received;
    Device::ILinks::Current().OnOpenUrl.Subscribe(nullptr, [&](const std::string& url) { received = url; });
    Utils::OpenURL("ombrel-vosk://store");
    // The game's own scheme goes to the subscribers of the link event.
    EXPECT_EQ(received, "ombrel-vosk://store");

    // In turn: a local file, a script, no scheme, no host, and a space in the host.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "news/today", "https://", "http://a b"}) {
        Utils::OpenURL(url);
    }
    EXPECT_EQ(Logged("Attempted to open malformed URL"), 5);
    // Still only the web page from the start; neither the game's own link nor a refused one was
    // logged as opened.
    EXPECT_EQ(Logged("Opening "), 1);
}

TEST_F(GameUtils, FitsARectangleIntoAnother) {
    const auto root = Build("{size: 1000, children: [{size: 400}, {size: 100, offset: [300, -20]}]}");
    RectTransform& inner = RectTransform::Of(root->Child(1));
    Utils::FitInRect(inner, RectTransform::Of(root->Child(0)));
    // The outer rectangle reaches from -200 to 200, so one 100 wide can have its centre at 150 at
    // most. The height already fits, and -20 is left alone.
    EXPECT_EQ(inner.AnchoredPosition(), Vec2(150, -20));
}

TEST_F(GameUtils, PicksOptionsByTheirWeights) {
    EXPECT_EQ(GetRandomWeightedItem(std::vector<WeightedOption>{{0}, {0}}), nullptr);

    const std::vector<WeightedOption> options{{1}, {0}, {3}, {-2}};
    std::array<int, 4> picks{};
    // The result points into the list itself, so subtracting the list's start gives the index.
    for (int i = 0; i < 4000; ++i) ++picks[GetRandomWeightedItem(options) - options.data()];
    // A weight of 1 out of 4 gives about 1000 of 4000 picks. The tolerance is more than four
    // standard deviations, so chance hardly ever breaks it.
    EXPECT_NEAR(picks[0], 1000, 120);
    // The options with weights 0 and -2 are never picked.
    EXPECT_EQ(picks[0] + picks[2], 4000);
}

}  // namespace

TEST_F(GameUtils, PortraitFramingsKeepTheLaterOfTwoEqualKeysAndLetTheCameraGo) {
    const auto root = Build(R"({components: [PropPortraitManager: {
            camera: Lens,
            propPlacementKeys: [4, 7, 4], propPlacementValues: [{position: [1, 0, 0]}, {position: [2, 0, 0]},
                                                                 {position: [3, 0, 0]}],
            cameraPlacementKeys: [7], cameraPlacementValues: [],
            dimensionKeys: [9], dimensionValues: [{width: 500, height: 280}]}],
        children: [{name: Lens, components: [Camera]}]})");
    auto& portraits = *root->GetComponent<PropPortraitManager>();

    EXPECT_EQ(portraits.PropPlacements().size(), 2u);
    // Key 4 comes twice and the later value replaces the earlier one, which leaves two entries.
    EXPECT_EQ(portraits.PropPlacements().at(4).position, Vec3(3, 0, 0));
    // Key 7 has no value to go with it, so it makes no entry.
    EXPECT_TRUE(portraits.CameraPlacements().empty());
    EXPECT_EQ(portraits.PropDimensions().at(9), (PropPortraitManager::Dimensions{500, 280}));

    // Fetched before the cleanup, which takes the camera out of this tree.
    const auto camera = root->GetComponentInChildren<Camera>();
    portraits.Cleanup();
    EXPECT_EQ(camera->Object().Parent(), nullptr);
}
