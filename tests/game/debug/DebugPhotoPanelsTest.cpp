/*
 * Checks the photo side of the debug menu: how many tags a test photo gets, the zoom threshold
 * slider, and the override of a photo's likes. The page tests log in against a fake server and
 * build the real page prefabs. A change to the likes goes two ways, into the shared photo
 * overrides that the game reads and out to the server as a request.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas/controls/Toggle.h"
#include "game/debug/QAMode.h"
#include "game/debug/panels/DebugCameraSettingsUI.h"
#include "game/debug/panels/DebugPhotoGrade.h"
#include "game/debug/panels/DebugTestPhotos.h"
#include "game/photo/QAOverrides.h"
#include "support/OnlineTest.h"

namespace {

TEST(DebugTestPhotos, SwitchesOnOneToNineTagsAndExactlyOneOfAFew) {
    struct Case {
        int tags, bound;
    };
    // The bound is one less than the number of tags, capped at 10: 8 gives 7, while 11 and 30 both
    // give 10.
    for (const auto& [tags, bound] : std::initializer_list<Case>{{30, 10}, {11, 10}, {8, 7}, {3, 2}, {2, 1}, {0, -1}}) {
        EXPECT_EQ(DebugTestPhotos::DrawBound(tags), bound) << tags;
    }
    EXPECT_EQ(DebugTestPhotos::DrawCount(2, 5), 1) << "no room for a draw";
    EXPECT_EQ(DebugTestPhotos::DrawCount(30, 9), 9);
}

class DebugLikesPage : public OnlineTest {
protected:
    DebugLikesPage() {
        QAMode::Set(true);
        LogIn();
        // Any request without a reply of its own gets an empty object, so the pages' requests are
        // answered.
        m_gameServer.Otherwise([](const auto&) { return Server::RawReply{.body = "{}"}; });
    }
};

TEST_F(DebugLikesPage, TheZoomThresholdIsUnsetUntilTheSliderMovesThenRunsFromOneToFifty) {
    const auto page = Build("prefab: debug/pages/CameraSettings")->GetComponent<DebugCameraSettingsUI>();
    RunFrames();
    EXPECT_EQ(DebugCameraSettingsUI::ZoomThreshold(), -1.0f);
    // The slider runs from 0 to 1 and maps to 1 + 49 * slider, so 0.5 gives 25.5.
    for (const auto& [slider, threshold] :
         std::initializer_list<std::pair<float, float>>{{0, 1}, {1, 50}, {0.5f, 25.5f}}) {
        page->OnZoomThresholdChanged(slider);
        EXPECT_FLOAT_EQ(DebugCameraSettingsUI::ZoomThreshold(), threshold) << slider;
    }
}

TEST_F(DebugLikesPage, AStepSwitchesTheOverrideOnAndTheServerIsToldTheCountOrThatItIsOff) {
    const auto page = Build("prefab: debug/pages/Likes")->GetComponent<DebugPhotoGrade>();
    RunFrames();
    EXPECT_EQ(DebugPhotoGrade::Instance(), page);
    EXPECT_EQ(PhotoQAOverrides::NodeLikes(), std::nullopt) << "the override starts off";
    // Stepping down from 0 is held at 0 yet still switches the override on, so zero likes is a
    // real override and not the same as off.
    page->_ChangeLikesCountOnClick(-10);
    EXPECT_EQ(page->OverwriteLikesValue(), 0);
    EXPECT_TRUE(page->OverwriteLikes());
    page->_ChangeLikesCountOnClick(25);
    EXPECT_EQ(PhotoQAOverrides::NodeLikes(), 25) << "what the submit screen shows";
    // Both steps' requests are out at once, and either may reach the server first.
    const auto told = [&](std::string_view body) {
        return std::ranges::any_of(m_gameServer.Requests("/debug_photo/overwrite_likes"),
                                   [&](const auto& request) { return request.body == body; });
    };
    ASSERT_TRUE(PumpUntil([&] { return told(R"({"overwrite_likes":0})") && told(R"({"overwrite_likes":25})"); }));
    page->LikesCountChanged("lots");
    EXPECT_EQ(page->OverwriteLikesValue(), 25) << "text that is no number is ignored";
    page->ResetAfterPhoto();
    EXPECT_FALSE(page->OverwriteLikes());
    EXPECT_EQ(PhotoQAOverrides::NodeLikes(), std::nullopt);
    EXPECT_FALSE(page->Object().FindAll("Toggle").front()->GetComponent<Toggle>()->IsOn());
    // The server hears -1 for "off", which no count can be mistaken for because counts stop at 0.
    EXPECT_TRUE(PumpUntil([&] { return told(R"({"overwrite_likes":-1})"); }));
}

}  // namespace
