/*
 * Feeds server messages to the player's record and checks what it then holds: cats, genes, level,
 * wallet, visitors and the daily login. Successive messages act on the same user, reached through
 * User() and Manager(), so their order within a test matters. A cat_list replaces the whole
 * collection, while the sections for single or modified cats add to it or change it. Logged counts
 * the complaints that a message caused.
 */
#include <gmock/gmock.h>

#include "engine/base/Clock.h"
#include "game/app/GameContext.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatPersonalityManager.h"
#include "game/model/sorters/CatSorters.h"
#include "game/rewards/UpsellQueueManager.h"
#include "support/CatTest.h"
#include "support/PlayerTest.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

namespace {

Json Cat(int id, Json::Object changes = {}, const Json::Object& genes = {}) {
    changes["id"] = id;
    return CatTest::CatMessage(changes, genes);
}

std::vector<int> IDs(const VOSKUser::Cats& cats) {
    std::vector<int> ids;
    for (const CatPtr& cat : cats) ids.push_back(cat->ID());
    return ids;
}

class PlayerRecord : public PlayerTest {
protected:
    static VOSKUserManager& Manager() { return *GameContext::Instance()->VOSKUserManager; }
    static void ReceiveCats(Json::Array cats) { Receive({{"cat_list", std::move(cats)}}); }

    static VOSKUser::RehomeError RehomeError(int catID) {
        VOSKUser::RehomeError error{};
        const bool allowed = User().CanRehome(*User().GetCat(catID), error);
        EXPECT_EQ(allowed, error == VOSKUser::RehomeError::None);
        return error;
    }
};

TEST_F(PlayerRecord, FilesEachCatOnceAndUpdatesItInPlace) {
    // Type 2 is a guest and 3 a litter cat; the default type, like type 1 below, is owned. The
    // deleted guest 10 counts as expired, and 11 with type 0 is in none of these lists, though
    // AllCats still has it.
    ReceiveCats({Cat(7), Cat(3), Cat(8, {{"cat_type_id", 2}}), Cat(9, {{"cat_type_id", 3}}),
                 Cat(10, {{"cat_type_id", 2}, {"deleted", true}}), Cat(11, {{"cat_type_id", 0}})});
    const CatPtr held = User().GetCat(7);
    EXPECT_THAT(IDs(User().OwnedCats()), ElementsAre(7, 3));
    EXPECT_THAT(IDs(User().CurrentGuestCatsCatData()), ElementsAre(8));
    EXPECT_THAT(IDs(User().LitterCats()), ElementsAre(9));
    EXPECT_THAT(IDs(User().ExpiredGuestCats()), ElementsAre(10));
    EXPECT_EQ(User().FirstCat()->ID(), 3);

    // The pointer held from before must see cat 7 rehomed, so the message has to change the cat
    // that is already there; a fresh object would leave held as it was.
    Receive({{"cat", Cat(7, {{"deleted", true}})}, {"cat_list_modified", Json::Array{Cat(9, {{"cat_type_id", 1}})}}});
    EXPECT_TRUE(held->Rehomed());
    EXPECT_THAT(IDs(User().OwnedCats()), ElementsAre(3, 9));
    EXPECT_THAT(IDs(User().RehomedCats()), ElementsAre(7));
    EXPECT_THAT(IDs(User().AllCats()), ElementsAre(7, 3, 8, 9, 10, 11));

    ReceiveCats({Cat(9)});
    EXPECT_THAT(IDs(User().AllCats()), ElementsAre(9));
    EXPECT_THAT(User().RehomedCats(), IsEmpty());
    EXPECT_FALSE(User().GetCat(3));
}

TEST_F(PlayerRecord, ListsAKittenOnceAndLosesItWithTheCat) {
    const Json::Object kitten{{"is_kitten", true}, {"kitten_timer", StartTime + 60}};
    // The second, equal list would show up as 1, 2, 3, 1, 2, 3 if kittens were added without a
    // check.
    for (int time = 0; time < 2; ++time) ReceiveCats({Cat(1, kitten), Cat(2, kitten), Cat(3, kitten)});
    EXPECT_THAT(IDs(User().KittenCats()), ElementsAre(1, 2, 3));
    EXPECT_FALSE(User().CheckKittens());

    ReceiveCats({Cat(1, kitten), Cat(2, {{"is_kitten", true}, {"deleted", true}})});
    EXPECT_THAT(IDs(User().KittenCats()), ElementsAre(1));
}

TEST_F(PlayerRecord, RefusesToRehomeABreedingCatThenTheLastOfItsSexThenTheStarter) {
    using enum VOSKUser::RehomeError;
    const Json::Object female{{"sex", "female"}};
    ReceiveCats({Cat(1), Cat(2, female)});
    ReceiveText(R"({"breeding_stall": {"id": 1, "mother_id": 2, "father_id": 1}})");
    // Cat 1 is the last male adult as well, so the breeding rule has to be asked first.
    EXPECT_EQ(RehomeError(1), IsBreeding);

    ReceiveText(R"({"breeding_stall": {"id": 1}})");
    // A male kitten does not count as an adult, so cat 1 is still the last one, while the kitten
    // itself may go.
    Receive({{"cat", Cat(3, {{"is_kitten", true}})}});
    EXPECT_EQ(RehomeError(1), LastMaleAdult);
    EXPECT_EQ(RehomeError(2), LastFemaleAdult);
    EXPECT_EQ(RehomeError(3), None);

    // Cat 3 is grown now, so cat 1 is no longer the last male and the starter rule decides: it
    // holds at level 4 and is lifted at level 5. Cat 2, the sole female, is a kitten and gets the
    // error for kittens.
    ReceiveCats({Cat(1), Cat(2, {{"sex", "female"}, {"is_kitten", true}}), Cat(3)});
    EXPECT_EQ(RehomeError(2), LastFemaleKitten);
    ReceiveText(R"({"user_xp": {"level": 4}})");
    EXPECT_EQ(RehomeError(1), IsStarterCat);
    EXPECT_EQ(RehomeError(3), None);
    ReceiveText(R"({"user_xp": {"level": 5}})");
    EXPECT_EQ(RehomeError(1), None);
}

TEST_F(PlayerRecord, AGeneIsNewOnlyIfNoCatHadItBefore) {
    // The first list only sets what is known, and the genes of a rehomed cat count: eyes 102 is no
    // news when cat 3 brings it, but body 203 is.
    ReceiveCats({Cat(1), Cat(2, {{"deleted", true}}, {{"eyes", 102}})});
    EXPECT_THAT(User().CachedCatGenes(), IsEmpty());

    const Json newcomer = Cat(3, {}, {{"eyes", 102}, {"body", 203}});
    for (int time = 0; time < 2; ++time) Receive({{"cat", newcomer}});
    EXPECT_THAT(User().CachedCatGenes().at(3), ElementsAre(Pair(GeneType::Body, 203)));
    EXPECT_THAT(User().OwnedGenes(), testing::Contains(203));
}

TEST_F(PlayerRecord, KeepsWhatItHadWhenAMessageNamesSomethingUnknown) {
    ReceiveCats({Cat(1)});
    Receive({{"cat", Cat(1, {{"name", "Renamed"}}, {{"pattern", 9999}, {"primary_colour", 9999}})},
             {"user_xp", Json::Object{{"level", 9999}, {"xp", 7}}},
             {"wallet", Json::Object{{"soft_currency", 12}}}});
    EXPECT_EQ(Logged("gene with ID: 9999"), 2);
    EXPECT_EQ(Logged("Unable to find colour data for id 9999"), 1);
    EXPECT_EQ(Logged("Unknown user level: 9999"), 1);

    const CatPtr cat = User().GetCat(1);
    EXPECT_EQ(cat->Name(), "Renamed");
    EXPECT_EQ(cat->Genes().Pattern->ID, 5);
    EXPECT_EQ(cat->Genes().PrimaryColour->ColourID, 303);
    EXPECT_EQ(User().UserLevel(), 1);
    EXPECT_EQ(User().Wallet()->Get(CurrencyType::Soft), 12);
}

TEST_F(PlayerRecord, AfterARebootOnlyTheUserMessageStartsANewRecord) {
    ReceiveCats({Cat(1)});
    Manager().Reboot();
    ReceiveText(R"({"wallet": {"soft_currency": 5}})");
    EXPECT_EQ(Logged("came before"), 1);
    EXPECT_FALSE(Manager().User());

    // The wallet reaches the new record although it stands first in the text, so the user has to
    // be handled before it. The stats are JSON inside a string, and one that is absent gives the
    // caller's default.
    ReceiveText(R"({"wallet": {"soft_currency": 6}, "user": {"anx_data": "{\"total_breeds\": 4}"}})");
    EXPECT_THAT(User().AllCats(), IsEmpty());
    EXPECT_EQ(User().Wallet()->Get(CurrencyType::Soft), 6);
    EXPECT_EQ(VOSKUserManager::GetStat("total_breeds", 0), 4);
    EXPECT_EQ(VOSKUserManager::GetStat("activity_ends", -1), -1);
}

TEST_F(PlayerRecord, ANewLevelRaisesTheLimitsAndIsAnnouncedFirst) {
    std::string heard;
    Manager().OnUserXPUpdated.Subscribe(nullptr, [&] { heard += "xp "; });
    Manager().OnUserLevelChanged.Subscribe(nullptr, [&] { heard += "level "; });
    ReceiveCats({Cat(1, {{"level", 3}})});
    ReceiveText(R"({"user_xp": {"level": 1, "xp": 9}, "wallet": {"soft_currency": 9999, "cat_xp_currency": 9999}})");
    EXPECT_FALSE(User().GetCat(1)->CanLevelUp());

    ReceiveText(R"({"user_xp": {"level": 3, "xp": 20}})");
    EXPECT_EQ(heard, "xp level xp ");
    // The two levels passed count 50 and 80, plus the 20 xp within level 3: 150.
    EXPECT_EQ(User().TotalFollowers(), 50 + 80 + 20);
    EXPECT_TRUE(User().GetCat(1)->CanLevelUp());
    Manager().SpendMockCurrency(CurrencyType::CatXP, 9999);
    EXPECT_FALSE(User().GetCat(1)->CanLevelUp());
}

TEST_F(PlayerRecord, AVisitorExpiresWithItsTimeOrItsRecord) {
    Receive({{"guest_cat", Cat(5, {{"cat_type_id", 2}})},
             {"user_cat_guest", Json::Object{{"cat_id", 5}, {"leave_time", StartTime + 100}}}});
    EXPECT_FALSE(User().CheckForExpiredGuestCats());
    Clock::Advance(100);
    EXPECT_TRUE(User().CheckForExpiredGuestCats());

    ReceiveText(R"({"user_cat_guest_deleted": "soon"})");
    EXPECT_EQ(Logged("Unable to cast soon to int"), 1);
    EXPECT_TRUE(User().GetCat(5)->GuestData());
    ReceiveText(R"({"user_cat_guest_deleted": 5})");
    EXPECT_FALSE(User().GetCat(5)->GuestData());
}

TEST_F(PlayerRecord, QueuesTheDailyLoginOnceWhenItFallsDue) {
    const auto& queue = GameContext::Instance()->UpsellQueueManager;
    EXPECT_EQ(queue->QueueCount(), 0);
    // The same due time sent twice must queue one entry: after 2 of the 3 seconds there is none,
    // after 4 there is one.
    for (int time = 0; time < 2; ++time) Receive({{"user", Json::Object{{"daily_reward_timestamp", StartTime + 3}}}});
    RunSeconds(2);
    EXPECT_FALSE(User().CanCollectDailyReward());
    EXPECT_EQ(queue->QueueCount(), 0);
    RunSeconds(2);
    EXPECT_TRUE(User().CanCollectDailyReward());
    EXPECT_EQ(queue->QueueCount(), 1);

    // Without a timestamp the reward is due at once and joins the entry still queued.
    ReceiveText(R"({"user": {}})");
    EXPECT_EQ(queue->QueueCount(), 2);
}

TEST_F(PlayerRecord, ListsCatsByRatingThenLevelThenID) {
    // Rating puts 9 first and level puts 2 next; 3 and 4 tie on both, so the lower id leads.
    ReceiveCats({Cat(4), Cat(3), Cat(2, {{"level", 2}}), Cat(9, {{"rating", 2}})});
    VOSKUser::Cats cats = User().OwnedCats();
    std::ranges::sort(cats, CatDataPhotoCustomiseRequiredTagsSorter);
    EXPECT_THAT(IDs(cats), ElementsAre(9, 2, 3, 4));
}

TEST_F(PlayerRecord, EveryCatHasADescriptionInRealWords) {
    EXPECT_EQ(CatPersonalityManager::Instance()->GetPersonalityString(*CatTest::MakeCat({{"id", 23}})),
              "Tiger is a dignified acrobat who lives for tipping cups over.");
    // A missing translation would leave its key, with "personalities." in it, in the text; -1
    // covers a negative id.
    for (int id = -1; id < 9; ++id) {
        EXPECT_THAT(CatPersonalityManager::Instance()->GetPersonalityString(*CatTest::MakeCat({{"id", id}})),
                    testing::Not(testing::HasSubstr("personalities.")));
    }
}

}  // namespace
