/*
 * Checks how a device's figures become a quality setting and a render size. The fixture restarts
 * the engine with a made-up processor and memory, lets the quality manager choose a setting, and
 * tests then override it as a player would. The scoring tables and the resolution scaling are also
 * tested directly, without a manager.
 */
#include "device/DeviceProfile.h"
#include "engine/base/Preferences.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "lib/content/quality/DeviceQualityManager.h"
#include "lib/content/quality/DeviceTierData.h"
#include "lib/content/quality/ResolutionScalingData.h"
#include "lib/core/platform/ScreenUtils.h"
#include "lib/core/platform/Screenshot.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::DeviceQualities;

class DeviceQualities : public EngineTest {
protected:
    // The figures have to be in the profile before the manager is built, because it scores the
    // device as it starts. The returned reference is good until the next Launch.
    DeviceQuality& Launch(int cores, int megahertz, int megabytes) {
        Restart();
        auto& device = Device::DeviceProfile::Current();
        std::tie(device.processorCount, device.processorMegahertz, device.memoryMegabytes) = {cores, megahertz,
                                                                                              megabytes};
        Build("{name: Quality, components: [DeviceQualityManager]}");
        RunFrames();
        return DeviceQualityManager::Instance()->GetDeviceQuality();
    }
};

TEST_F(DeviceQualities, ThePlayersChoiceWinsOverTheScoreWhileItExists) {
    EXPECT_EQ(Launch(2, 1000, 1000).CurrentQualitySetting()->QualityName, "Low");
    EXPECT_EQ(Frame::TargetFrameRate(), 30);

    auto& strong = Launch(8, 3000, 8000);
    EXPECT_EQ(Quality::Current().name, "High");
    strong.ApplyUserQualitySettings("Medium");
    // Names are case-sensitive. The unknown one is reported and leaves "Medium" as the stored
    // choice.
    strong.ApplyUserQualitySettings("medium");
    EXPECT_EQ(Logged("Invalud Quality Setting Name: medium"), 1);
    EXPECT_EQ(Launch(8, 3000, 8000).CurrentQualitySetting()->QualityName, "Medium");

    // No setting has this name, so the stored choice is ignored and the score decides again.
    Preferences::SetString(DeviceQuality::QUALITY_LEVEL_KEY, "Ultra");
    Preferences::Save();
    EXPECT_EQ(Launch(8, 3000, 8000).CurrentQualitySetting()->QualityName, "High");
}

TEST_F(DeviceQualities, AControlledObjectFollowsTheSetting) {
    auto& quality = Launch(2, 1000, 1000);
    const auto sparkles = Build("{name: Sparkles, components: [QualityControlledObject: {requiredQuality: Medium}]}");
    RunFrames();
    EXPECT_FALSE(sparkles->IsActiveSelf());
    quality.ApplyUserQualitySettings("High");
    // No frame runs in between: the change reaches the object at once, even while it is inactive.
    EXPECT_TRUE(sparkles->IsActiveSelf());
}

TEST_F(DeviceQualities, TheFirstOfTheBestSettingsAndTheLastMatchingGpuTierCount) {
    QualitySettingsData data;
    data.QualitySettings = {{"a", "", 0}, {"b", "", 10}, {"c", "", 20}, {"d", "", 20}};
    // The last number is the lowest score for a setting. For 25 both "c" and "d" qualify with 20,
    // and the first wins. For 9 only "a" is left, and nothing takes -1.
    EXPECT_EQ(data.GetBestSettingForScore(25)->QualityName, "c");
    EXPECT_EQ(data.GetBestSettingForScore(9)->QualityName, "a");
    EXPECT_EQ(data.GetBestSettingForScore(-1), nullptr);

    GraphicsDeviceTierData gpus;
    // The pattern is matched without regard to case against what follows the vendor's name. The
    // entry with a vendor alone matches nothing, or the last tier would give 7.
    gpus.DeviceTiers = {{9, {{"acme", "640"}}}, {2, {{"acme", "", R"(^ \(tm\) 6\d0)"}}}, {7, {{"acme"}}}};
    EXPECT_EQ(gpus.GetDeviceScore("ACME (TM) 640"), 2);
    EXPECT_EQ(gpus.GetDeviceScore("Other 640"), 4);
    EXPECT_EQ(Logged("exceeds buffer"), 0);
    EXPECT_EQ(gpus.GetDeviceScore("ACME (TM) 640 " + std::string(120, 'x')), 2);
    EXPECT_EQ(Logged("exceeds buffer"), 1);
}

TEST_F(DeviceQualities, ResolutionStaysWithinTheDensityBoundsAndComesBackUp) {
    Window window({.size = {1080, 2340}, .offscreen = true});
    auto& dpi = Device::DeviceProfile::Current().dpi;
    dpi = 420;
    ScaleData().ApplyOptimalResolution();
    // The width is 1080 * 400 / 420 = 1028, rounded down. The height follows from that width, 2340
    // * 1028 / 1080 = 2227, to keep the shape.
    EXPECT_EQ(window.RenderSize(), (PixelSize{1028, 2227}));
    EXPECT_NEAR(Ombrel::Core::ScreenUtils::DPI(), 400, 0.5);

    // 420 is within this bound, so the full size returns. It is worked out from the window and not
    // from the reduced size.
    ScaleData{.MaxDPI = 500}.ApplyOptimalResolution();
    EXPECT_EQ(window.RenderSize(), window.Size());

    dpi = 0;
    ScaleData{.Mode = ScaleMode::TargetResolution}.ApplyOptimalResolution();
    EXPECT_EQ(window.RenderSize(), (PixelSize{720, 1560}));

    PixelSize captured;
    // The right half of 720 x 1560 is 360 wide, and the ratio of 1 cuts the height to match. The
    // callback runs during the frame below.
    Ombrel::Core::Screenshot::Instance()->GetScreenShot({0.5f, 0, 0.5f, 1}, 1.0f,
                                                        [&](const Image& image) { captured = image.Size(); });
    RunFrames();
    EXPECT_EQ(captured, (PixelSize{360, 360}));
}

}  // namespace
