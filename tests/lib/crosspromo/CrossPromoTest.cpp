#include "lib/crosspromo/CrossPromo.h"

#include <gmock/gmock.h>
#include "device/DeviceProfile.h"
#include "support/EngineTest.h"

namespace {

using Ombrel::CrossPromo::CrossPromoConfig;
using testing::HasSubstr;

using CrossPromotion = EngineTest;

TEST_F(CrossPromotion, TheRequestNamesTheLastPromotionItsAgeAndTheDeviceWithItsTextsEncoded) {
    Device::DeviceProfile::Current().model = "Pixel 8 Pro";
    CrossPromoConfig config;
    config.UrlBase = "https://promo.example/services/xpromo/xpromo/?games[]=";
    config.SetLanguage("FR");
    const std::string first = config.GetUrl(0, StartTime);
    EXPECT_THAT(first, testing::StartsWith("https://promo.example/services/xpromo/xpromo/?games[]=VOSK&sessions="));
    EXPECT_THAT(first, HasSubstr("&last_id=0&"));
    EXPECT_THAT(first, HasSubstr("&hardware=Pixel%208%20Pro&"));
    EXPECT_THAT(first, HasSubstr("&seconds_since_last=1767225600&"));
    EXPECT_THAT(first, HasSubstr("&xpromo_version=2&language=fr"));
    EXPECT_THAT(config.GetUrl(12, 90), HasSubstr("&last_id=12&"));
    EXPECT_EQ(Logged("CrossPromo: url="), 2);
}

}  // namespace
