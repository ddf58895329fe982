#include <gmock/gmock.h>

#include "game/balancing/content/CustomCatTables.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/GuestCatData.h"
#include "support/AnalyticsLines.h"
#include "support/PlayTest.h"

namespace {

/// A breed of the special guest with the owned male, to the kitten's collection.
constexpr std::string_view BreedWithTheSpecialGuest = R"(
wait-view SanctuaryScreen
tap BreedingSection
wait-view NurseryScreen
wait 0.5
tap Breed
wait-view BreedingSelect
expect "Valentine"
tap Buttons/Breed
wait-view NurseryScreen
advance 420
wait 0.3
tap Meet
wait-view CatReveal 8
back
wait 0.5
tap "Great!"
wait 1.5
tap Continue
wait-view SanctuaryScreen 10
wait 2
)";

class CatInfo : public PlayTest {
protected:
    std::vector<Json> CatInfos() const {
        std::vector<Json> infos;
        for (Json& event : WrittenAnalyticsEvents(m_folder.GetPath())) {
            if (event["event"].AsString() == "Cat Info") infos.push_back(std::move(event));
        }
        return infos;
    }

    /// The kitten's record arrives again carrying analytics data, as the server sends it.
    static void ReceiveWithAnalytics(const CatData& kitten) {
        Json record = kitten.Data();
        record.AsObject().Set("anx_data", R"({"cat_info": {"catSource": "again"}})");
        VOSKUser::Current()->UpdateCat(record);
    }
};

TEST_F(CatInfo, AVisitingParentIsDescribedFromTheBreedingsCacheOnceSheHasGone) {
    Play(BreedWithTheSpecialGuest);
    const auto& parents = ANXTracking::CachedBreedingData();
    ASSERT_TRUE(parents.MotherData && parents.MotherGuestData && parents.FatherData);
    EXPECT_EQ(parents.MotherData->Name(), "Valentine");
    EXPECT_TRUE(parents.MotherGuestData->IsSpecial());
    EXPECT_EQ(parents.FatherGuestData, nullptr) << "an owned father has no stay";
    const auto custom = parents.MotherGuestData->CatCustomData();
    ASSERT_TRUE(custom);
    const int mother = parents.MotherData->ID(), father = parents.FatherData->ID();

    // The kitten's report names her by her predefined cat's analytics id, as the special guest.
    auto infos = CatInfos();
    ASSERT_EQ(infos.size(), 1u);
    const int kittenID = infos[0]["metrics"]["catID"].AsInt();
    const auto expectParents = [&](const Json& info) {
        EXPECT_EQ(info["metrics"]["catMotherID"].AsInt(), custom->AnxId);
        EXPECT_EQ(info["metrics"]["catMotherType"].AsInt(), 3);
        EXPECT_EQ(info["metrics"]["catFatherID"].AsInt(), father);
        EXPECT_EQ(info["metrics"]["catFatherType"].AsInt(), 0);
    };
    expectParents(infos[0]);

    // Gone from the player's cats, she is still known from the cache.
    const CatPtr kitten = VOSKUser::Current()->GetCat(kittenID);
    ASSERT_TRUE(kitten);
    VOSKUser::Current()->RemoveCat(*VOSKUser::Current()->GetCat(mother));
    ReceiveWithAnalytics(*kitten);
    Play("wait 2");
    infos = CatInfos();
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[1]["attributes"]["catSource"].AsString(), "again");
    expectParents(infos[1]);

    // Without the cache, a parent that has gone gives nothing; the one still here is as before.
    ANXTracking::CachedBreedingData() = {};
    ReceiveWithAnalytics(*kitten);
    Play("wait 2");
    infos = CatInfos();
    ASSERT_EQ(infos.size(), 3u);
    EXPECT_FALSE(infos[2]["metrics"].Contains("catMotherID"));
    EXPECT_FALSE(infos[2]["metrics"].Contains("catMotherType"));
    EXPECT_EQ(infos[2]["metrics"]["catFatherID"].AsInt(), father);
}

}  // namespace
