/*
 * Checks how a player's save is summarised, packed for the cloud, read back and uploaded on time.
 * Payloads are encoded from the stored login and the player profile, then read over a changed
 * profile to see what is replaced and what is kept. Login, profile and clock offset are global
 * state: a login has to be stored before a payload can be encoded, and a test that overrides the
 * offset clears it again. The last fixture starts the helper, lets time run and counts uploads by
 * their log lines.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "engine/base/Clock.h"
#include "engine/scene/Frame.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/cloud/SnapshotUtils.h"
#include "game/cloud/VOSKCloudConflictPopup.h"
#include "game/cloud/VOSKCloudSaveFactory.h"
#include "game/cloud/VOSKCloudSaveHelper.h"
#include "game/cloud/VOSKCloudSaveIdentifier.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/model/cats/CatData.h"
#include "lib/analytics/Analytics.h"
#include "lib/analytics/AnalyticsStorage.h"
#include "lib/backend/core/identity/User.h"
#include "lib/core/platform/Application.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "support/PlayerTest.h"

namespace {

using testing::ElementsAre;

VOSKCloudSaveIdentifier Summary(std::int64_t account, int followers, int cats) {
    VOSKCloudSaveIdentifier summary;
    summary.PopulateFromData(
        JsonObject{{"SolvaneID", std::to_string(account)}, {"followers", followers}, {"catsOwned", cats}});
    return summary;
}

// Keys come back in the order in which the object is walked, unsorted, so callers can check the
// order as well as the presence.
std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.AsObject()) keys.push_back(key);
    return keys;
}

TEST(CloudSaveIdentifier, OnlyCopiesOfTwoAccountsDifferAndRankByFollowersThenCats) {
    struct Case {
        VOSKCloudSaveIdentifier first, second;
        int expected;
    };
    // The first pair has 100 followers against 5 and still gives 0, because both are account 7.
    // Between two accounts 9 followers lose to 10 even with 9 cats against 1; cats decide only
    // when followers tie, as 3 against 5 does at 4 followers each. A full tie gives 0 too, so 0
    // alone does not prove that the accounts are the same.
    for (const auto& c : {Case{Summary(7, 100, 1), Summary(7, 5, 9), 0}, Case{Summary(1, 10, 1), Summary(2, 9, 1), 1},
                          Case{Summary(1, 9, 9), Summary(2, 10, 1), -1}, Case{Summary(1, 4, 3), Summary(2, 4, 5), -1},
                          Case{Summary(1, 4, 3), Summary(2, 4, 3), 0}}) {
        EXPECT_EQ(VOSKCloudSaveIdentifier::Compare(c.first, c.second), c.expected)
            << c.first.ToString() << " against " << c.second.ToString();
    }
}

TEST(CloudSaveIdentifier, ALocalSaveTimeIsStoredAsANegativeNumberAndReadBackAsTheSameInstant) {
    Clock::OverrideLocalOffset(3600);
    // With the offset of 3600 seconds this is 16:07:09 on the local clock.
    const DateTime local = DateTime(2024, 2, 5, 15, 7, 9, DateTimeKind::Utc).ToLocalTime();
    const std::int64_t binary = VOSKCloudSaveIdentifier::ToBinary(local);
    EXPECT_LT(binary, 0) << "the kind's top bit";
    // The mask clears the top two bits, which carry the kind, and leaves the 62 bits of ticks.
    // They must equal the ticks of 15:07:09, not of the local 16:07:09, or a reader in another
    // zone would get a different instant.
    EXPECT_EQ(static_cast<std::uint64_t>(binary) & 0x3FFF'FFFF'FFFF'FFFFull,
              static_cast<std::uint64_t>(DateTime(2024, 2, 5, 15, 7, 9).Ticks()))
        << "the UTC instant";
    // The reader is now two hours behind UTC, so 15:07:09 has to come out with the hour 13.
    Clock::OverrideLocalOffset(-7200);
    const DateTime read = VOSKCloudSaveIdentifier::FromBinary(binary);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.ToUniversalTime(), DateTime(2024, 2, 5, 15, 7, 9)) << "the same instant in the reader's zone";
    EXPECT_EQ(read.Hour(), 13);
    // The offset is global, so without this the tests that run later would inherit the zone.
    Clock::OverrideLocalOffset(std::nullopt);

    const DateTime utc(2024, 2, 5, 15, 7, 9, DateTimeKind::Utc);
    EXPECT_EQ(VOSKCloudSaveIdentifier::FromBinary(VOSKCloudSaveIdentifier::ToBinary(utc)).Ticks(), utc.Ticks());
}

TEST(CloudSaveIdentifier, WritesItsKeysInOrderAndReadsMissingOnesAsDefaults) {
    VOSKCloudSaveIdentifier summary;
    summary.PopulateFromData(JsonObject{{"SolvaneID", 42},
                                        {"followers", 12345},
                                        {"sc", 7},
                                        {"playtime", 5'000'000'000},
                                        {"socialprofilename", "Whiskers"}});
    EXPECT_EQ(summary.Solvane(), 42) << "a number is read too";
    // This is above the 32-bit limit of 2,147,483,647, so a play time cut down to an int would not
    // come back equal.
    EXPECT_EQ(summary.OverallPlayTime(), 5'000'000'000);
    EXPECT_EQ(summary.SaveTimestamp(), DateTime::MinValue()) << "no time given";
    // Keys that were given no value, such as pc and spaces, are written as well, so the list does
    // not depend on what was read.
    EXPECT_THAT(Keys(summary.ToDictionary()),
                ElementsAre("Timestamp", "SolvaneID", "followers", "catsOwned", "sc", "pc", "spaces", "playtime",
                            "socialprofilename", "photocount"));
    // The account was read from a number but is written as text.
    EXPECT_EQ(summary.ToDictionary()["SolvaneID"], Json("42"));

    VOSKCloudSaveIdentifier blank;
    // Text that is not a number ends at the same -1 as a missing key, so -1 covers both cases.
    blank.PopulateFromData(JsonObject{{"SolvaneID", "not a number"}});
    EXPECT_EQ(blank.Solvane(), -1);
    blank.PopulateFromData(JsonObject{});
    EXPECT_EQ(blank.Solvane(), -1) << "no account id";
    EXPECT_EQ(blank.SocialProfileName(), "");
}

/// The profile of a player, and its cloud copy.
class GameCloudSave : public PlayerTest {
protected:
    // EncodeData gives nothing without a stored login, so tests that need a payload call this
    // first. The id device-1 and the token secret-token are the values they look for again in the
    // payload or the user read from it.
    static void StoreLogin() {
        OnlineServicesManager::SaveSolvaneUserToDisk(Ombrel::Solvane::User("guid", "device-1", "secret-token"));
    }

    // Without a payload this returns a default Json instead of failing here, so a forgotten login
    // shows up in the checks of the caller.
    static Json Payload() {
        const auto bytes = VOSKCloudSaveFactory::EncodeData();
        return bytes ? Json::Parse(*bytes) : Json();
    }
};

TEST_F(GameCloudSave, TheDescriptionIsTheLocalTimeWithoutLeadingZerosOnTheHourAndDay) {
    Clock::OverrideLocalOffset(0);
    // With an offset of 0 the local time equals UTC. The hour 15 becomes 3 on a twelve-hour clock
    // with no AM or PM mark, and the day 5 is not padded, while the minutes 07, the seconds 09 and
    // the month 02 keep their zeros.
    Clock::UseVirtualTime(DateTime(2024, 2, 5, 15, 7, 9).ToUnixSeconds());
    EXPECT_EQ(VOSKCloudSaveFactory().GetSaveDescription(), "3:07:09 5/02/2024");
    Clock::OverrideLocalOffset(std::nullopt);
}

TEST_F(GameCloudSave, ThePayloadHoldsTheLoginThenTheProfileWithoutTheDevicesKeys) {
    // This has to come before StoreLogin, as the missing login is what the check depends on.
    EXPECT_FALSE(VOSKCloudSaveFactory::EncodeData()) << "no stored login, no payload";

    StoreLogin();
    // Every listed key gets a value first, so that its absence from the payload is the work of the
    // filter and not of a key that was never set.
    for (const auto key : PlayerPrefKeys::CLOUD_SAVE_BLACKLIST) PlayerProfile::SetString(key, "device");
    PlayerProfile::SetLong("big", 1LL << 40);
    PlayerProfile::SetString("b", "text");
    PlayerProfile::SetBool("A", true);
    PlayerProfile::SetInt("a1", 3);
    PlayerProfile::SetFloat("_x", 0.5f);

    const Json payload = Payload();
    EXPECT_THAT(Keys(payload), ElementsAre("type", "id", "token", "player_profile"));
    EXPECT_EQ(payload["token"], Json("secret-token"));
    const Json& profile = payload["player_profile"]["UserProfile"];
    for (const auto key : PlayerPrefKeys::CLOUD_SAVE_BLACKLIST) EXPECT_FALSE(profile.Contains(key)) << key;
    EXPECT_FALSE(profile.Contains("big")) << "64-bit keys have no place in a snapshot";
    // The profile may hold other keys too, so the order is checked among the four set here.
    std::vector<std::string> mine;
    for (const auto& key : Keys(profile))
        if (key == "A" || key == "a1" || key == "b" || key == "_x") mine.push_back(key);
    // By bytes the order would be A, _x, a1, b, since A is 65, the underscore 95 and a 97.
    EXPECT_THAT(mine, ElementsAre("_x", "A", "a1", "b")) << "culture order, not byte order";

    // The filter applies to the payload only: a local snapshot of the same profile still holds the
    // listed keys, along with the analytics.
    const Json::Object full = SnapshotUtils::GetLocalDataSnapshot();
    for (const auto key : PlayerPrefKeys::CLOUD_SAVE_BLACKLIST) EXPECT_TRUE(full["UserProfile"].Contains(key)) << key;
    EXPECT_TRUE(full.Contains("Analytics"));
    EXPECT_EQ(Logged("unexpected type found"), 2) << "once for each snapshot";
}

TEST_F(GameCloudSave, ACopyReplacesTheWholeProfileWithItsValuesAndNamesItsAccount) {
    StoreLogin();
    PlayerProfile::SetString("greeting", "hello");
    PlayerProfile::SetList("tags", {"cosy", "sleepy"});
    PlayerProfile::SetDateTime("when", DateTime(2025, 3, 1, 10, 0, 0, DateTimeKind::Utc));
    PlayerProfile::SetFloat("volume", 0.25f);
    PlayerProfile::SetBool("done", true);
    PlayerProfile::SetInt("count", 12);
    // The copy is fixed at this point. Reading it must undo what follows: count goes back from 99
    // to 12 and local_only disappears.
    const std::string copy = Payload().Dump();

    PlayerProfile::SetString("local_only", "goes");
    PlayerProfile::SetInt("count", 99);
    const auto user = VOSKCloudSaveHelper::ReadAsDict(copy);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->PrimaryAuthService()->ID, "device-1");
    EXPECT_EQ(PlayerProfile::GetString("greeting"), "hello");
    EXPECT_EQ(PlayerProfile::GetList("tags"), (std::vector<std::string>{"cosy", "sleepy"}));
    // The month comes first: this is 1 March, not 3 January.
    EXPECT_EQ(PlayerProfile::GetString("when"), "03/01/2025 10:00:00") << "a date comes back as text";
    EXPECT_FLOAT_EQ(PlayerProfile::GetFloat("volume"), 0.25f) << "a fraction is stored as a float";
    EXPECT_TRUE(PlayerProfile::GetBool("done"));
    EXPECT_EQ(PlayerProfile::GetInt("count"), 12);
    EXPECT_FALSE(PlayerProfile::HasKey("local_only")) << "only the copy's keys remain";
    // The login stored at the start is gone after the read. A caller that drops the returned user
    // therefore leaves the device without a stored login.
    EXPECT_FALSE(OnlineServicesManager::LoadSolvaneUserFromDisk()) << "the account is the caller's to store";
}

TEST_F(GameCloudSave, TheAnalyticsFiguresOfTheReplacedSaveAreNotWrittenBack) {
    StoreLogin();
    Build(R"(
        name: Analytics
        components:
          - Ombrel::Analytics::KVSAnalyticsStorage
          - Ombrel::Analytics::Analytics)");
    auto& storage = *Ombrel::Analytics::Analytics::Instance()->Storage();
    // The copy is made before old_offer exists, so the figure belongs only to the save that is
    // about to be replaced.
    const std::string copy = Payload().Dump();
    storage.SetInt("old_offer", 5);
    // Writes the figure to the save, so that the read below has to clear it there as well as in
    // the storage object.
    storage.Flush();

    ASSERT_TRUE(VOSKCloudSaveHelper::ReadAsDict(copy));
    // A figure still held in memory would be written into the new save by this flush, which is why
    // the check comes after it.
    storage.Flush();
    EXPECT_FALSE(Ombrel::Core::KVS::DefaultSave::Instance()->ContainsKey("old_offer"));
    EXPECT_EQ(storage.GetInt("old_offer", -1), -1);
}

TEST_F(GameCloudSave, ACopyMadeOnTheWayBackLeavesTheBreakToEndTheSession) {
    Build(R"(
        name: Analytics
        components:
          - Ombrel::Analytics::KVSAnalyticsStorage
          - Ombrel::Analytics::Analytics)");
    auto& session = Ombrel::Analytics::Analytics::Instance()->Session();
    session.Resume();
    Ombrel::Analytics::Analytics::Instance()->BootFlowComplete();
    // These 30 seconds and the 10 after the first copy are all the play there is, 40 in total.
    Clock::Advance(30);

    // A copy while playing stores the session as it is, and the play goes on.
    const Json::Object playing = SnapshotUtils::GetLocalDataSnapshot();
    EXPECT_THAT(playing.At("Analytics")["analytics_session"].AsString(),
                testing::HasSubstr("\"SessionPlayDuration\":30"));
    EXPECT_FALSE(session.IsPaused());
    Clock::Advance(10);

    // Away for 61 seconds: the copy that the return makes comes before the focus.
    Frame::SetFocused(false);
    Clock::Advance(61);
    // The 61 seconds have passed but the focus is not back yet. The copy must store 40 seconds of
    // play, not 101, and leave the session paused, because the return of the focus still has to
    // end it.
    const Json::Object away = SnapshotUtils::GetLocalDataSnapshot();
    EXPECT_THAT(away.At("Analytics")["analytics_session"].AsString(), testing::HasSubstr("\"SessionPlayDuration\":40"));
    EXPECT_TRUE(session.IsPaused());
    Frame::SetFocused(true);
    EXPECT_EQ(session.TotalSessions(), 2) << "the break ended the session";
    EXPECT_EQ(session.OverallPlayTime(), 40) << "and did not count as play";
}

TEST_F(GameCloudSave, APayloadWithoutAnAccountLeavesTheLocalSaveAlone) {
    StoreLogin();
    PlayerProfile::SetString("greeting", "hello");
    // One text that is not JSON, one that is an array instead of an object, one without a token
    // and one whose token is a number.
    for (const std::string bad : {"not json", R"(["type","id"])", R"({"type":"guid","id":"x","player_profile":{}})",
                                  R"({"type":"guid","id":"x","token":7,"player_profile":{}})"}) {
        // A payload has to be refused before anything is changed: after each refusal both the
        // profile and the stored login must still be there.
        EXPECT_FALSE(VOSKCloudSaveHelper::ReadAsDict(bad)) << bad;
        EXPECT_EQ(PlayerProfile::GetString("greeting"), "hello") << bad;
        EXPECT_TRUE(OnlineServicesManager::LoadSolvaneUserFromDisk()) << bad;
    }
    Logged("Cloud save data");

    // Type, id and token are enough for a user. A missing profile is logged but is no reason to
    // refuse the payload.
    const auto user = VOSKCloudSaveHelper::ReadAsDict(R"({"type":"guid","id":"other","token":"t"})");
    ASSERT_TRUE(user) << "without a profile the account still switches";
    EXPECT_EQ(Logged("Saved playerProfile data is null"), 1);
}

TEST_F(GameCloudSave, AnAccountReadsFromThreeLines) {
    // The carriage return of a Windows line end must not become part of the token, and lines after
    // the third are ignored.
    std::istringstream whole("guid\ndevice-1\nsecret\r\nextra\n");
    const auto user = VOSKCloudSaveHelper::ReadAsLines(whole);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->PrimaryAuthService()->Type, "guid");
    EXPECT_EQ(user->PrimaryAuthService()->ID, "device-1");
    EXPECT_EQ(user->PrimaryAuthService()->Token, "secret");
    // Empty input, a missing third line and an empty second line each give no user.
    for (const std::string bad : {"", "guid\ndevice-1", "guid\n\nsecret\n"}) {
        std::istringstream stream(bad);
        EXPECT_FALSE(VOSKCloudSaveHelper::ReadAsLines(stream)) << bad;
    }
}

TEST_F(GameCloudSave, TheServersIdentifierRefreshesTheSummary) {
    VOSKCloudSaveIdentifier summary;
    summary.PopulateFromData(JsonObject{{"SolvaneID", "42"},
                                        {"followers", 3},
                                        {"catsOwned", 9},
                                        {"sc", 1},
                                        {"pc", 2},
                                        {"socialprofilename", "Old name"}});
    summary.PopulateFromServerIdentifier(
        Json::Parse(
            R"({"sc":120,"pc":7,"level":4,"followers":15,"socialprofilename":"Purrfect Club",)"
            R"("users_cats":[{"id":11,"name":"Miso","rating":1,"tag_quality_distribution":"even"},{"id":12,"name":"Tofu","rating":1,"tag_quality_distribution":"even"}]})")
            .AsObject());
    // The followers sent by the server count from the start of the level, so level 4 with 15 gives
    // the total for level 4 plus 15. Taking that total from the balancing table keeps the check
    // right when the table changes.
    const int levelFollowers = BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(4);
    EXPECT_EQ(summary.SC(), 120);
    EXPECT_EQ(summary.PC(), 7);
    EXPECT_EQ(summary.Followers(), levelFollowers + 15);
    EXPECT_EQ(summary.SocialProfileName(), "Purrfect Club");
    ASSERT_EQ(summary.Cats().size(), 2u);
    EXPECT_EQ(summary.Cats()[1]->Name(), "Tofu");
    // The count follows the two cats that were sent and replaces the 9 read earlier.
    EXPECT_EQ(summary.CatsOwned(), 2);

    // What the server shows of an account that the request could not prove its own, name and picture, keeps the
    // balances and cats that were there.
    summary.PopulateFromServerIdentifier(JsonObject{{"socialprofilename", "Cat Nap"}, {"profileimage", 2}});
    EXPECT_EQ(summary.SC(), 120);
    EXPECT_EQ(summary.Followers(), levelFollowers + 15);
    EXPECT_EQ(summary.SocialProfileName(), "Cat Nap");
    EXPECT_EQ(summary.CatsOwned(), 2);
    // A number that is there but not a number reads as 0.
    summary.PopulateFromServerIdentifier(JsonObject{{"sc", "many"}});
    // So an unreadable value overwrites the 120, whereas a missing key, as in the step before,
    // keeps it.
    EXPECT_EQ(summary.SC(), 0);
}

TEST_F(GameCloudSave, AWholeNumberFloatComesBackAsAFloatWhereTheKeyHoldsOne) {
    PlayerProfile::SetFloat("MusicVolume", 1.0f);
    PlayerProfile::SetFloat("SFXVolume", 0.5f);
    PlayerProfile::SetInt("count", 3);
    // As stored, a float with no fraction reads back as a whole number.
    const Json::Object snapshot = Json::Parse(Json(SnapshotUtils::GetLocalDataSnapshot()).Dump()).AsObject();
    ASSERT_TRUE(snapshot["UserProfile"]["MusicVolume"].IsInteger());

    // The key still holds a float, and that is what turns the snapshot's whole 1 back into 1.0.
    // The key count holds an int, so its 3 stays an int.
    PlayerProfile::SetFloat("MusicVolume", 0.25f);
    PlayerProfile::SetInt("count", 9);
    SnapshotUtils::LoadSnapshotLocalData(snapshot);
    EXPECT_TRUE(PlayerProfile::HoldsFloat("MusicVolume"));
    EXPECT_EQ(PlayerProfile::GetFloat("MusicVolume"), 1.0f);
    EXPECT_EQ(PlayerProfile::GetFloat("SFXVolume"), 0.5f);
    EXPECT_EQ(PlayerProfile::GetInt("count"), 3) << "a whole number stays a whole number";
    EXPECT_EQ(Logged("Failed to cast key"), 0);
}

TEST_F(GameCloudSave, ASnapshotWithoutAProfileDeletesNothing) {
    PlayerProfile::SetString("greeting", "hello");
    PlayerProfile::Save();
    // Reading a snapshot normally leaves only the snapshot's keys. With no UserProfile part there
    // is nothing to put in their place, so the profile must not be cleared.
    SnapshotUtils::LoadSnapshotLocalData(Json::Object{{"Analytics", Json::Object{}}});
    EXPECT_EQ(PlayerProfile::GetString("greeting"), "hello");
}

}  // namespace

namespace {

/// The helper of a started game, counting its uploads.
class CloudSaveTimes : public GameCloudSave {
protected:
    // The helper is built but not started, so a test can check what it does before Start. The
    // popup is its child, begins inactive and is found by name.
    CloudSaveTimes()
        : m_helper(Build(R"({name: CloudSave, components: [VOSKCloudSaveHelper: {popup: ConflictPopup}],
                             children: [{name: ConflictPopup, prefab: cloud/CloudConflictPopup, active: false}]})")
                       ->GetComponent<VOSKCloudSaveHelper>()) {
        StoreLogin();
    }
    // The manager is reached through a singleton, so it is destroyed here rather than left for the
    // next test. The check covers a test in which none was made.
    ~CloudSaveTimes() override {
        if (Ombrel::CloudSave::CloudSaveManager::HasInstance())
            Ombrel::CloudSave::CloudSaveManager::Instance().Object().Destroy();
    }

    // Runs frames until the helper reports that it is ready; the upload interval is measured from
    // here. The assertion returns from Start only, so a failure does not stop the calling test.
    void Start() {
        const auto started = m_helper->Initialise();
        ASSERT_TRUE(RunUntil([this] { return m_helper->IsInitialised(); }));
    }

    /// Uploads asked for since the last call.
    int NewSaves() {
        const int all = Logged("SaveToCloud called");
        // The log count is a running total, and exchange stores the new total while giving back
        // the old one. Totals of 1 and then 3 return 1 and then 2. Each call moves the mark, so a
        // second call straight after the first gives 0.
        return all - std::exchange(m_saves, all);
    }

    static void Pause(bool paused) { Ombrel::Core::Application::ApplicationPaused().Raise(paused); }

    Handle<VOSKCloudSaveHelper> m_helper;
    int m_saves = 0;
};

TEST_F(CloudSaveTimes, AnUploadComesJustAfter360SecondsAndOnEveryReturnButNeverOnTheWayOut) {
    m_helper->AttemptSaveNow(true);
    EXPECT_EQ(NewSaves(), 0) << "not started yet";
    Start();
    // 359.9 seconds are just short of the interval, and the 0.2 that follow bring it to 360.1.
    RunSeconds(359.9);
    EXPECT_EQ(NewSaves(), 0);
    RunSeconds(0.2);
    EXPECT_EQ(NewSaves(), 1) << "the first frame past 360 s";
    RunSeconds(1);
    m_helper->AttemptSaveNow(true);
    EXPECT_EQ(NewSaves(), 1) << "forced, a second after the last";

    // Only 200 of the 360 seconds have passed since the forced upload, so the one on the way back
    // is owed to the return and not to the timer.
    RunSeconds(200);
    Pause(true);
    EXPECT_EQ(NewSaves(), 0) << "none on the way to the background";
    Pause(false);
    EXPECT_EQ(NewSaves(), 1) << "one on the way back";
    // Had the interval kept running, 200 and 300 seconds would have passed 360 and caused an
    // upload. Counted from the return, it is due only after the 61 seconds that follow, at 361.
    RunSeconds(300);
    EXPECT_EQ(NewSaves(), 0) << "the interval began again with the return";
    RunSeconds(61);
    EXPECT_EQ(NewSaves(), 1);
}

TEST_F(CloudSaveTimes, NothingIsUploadedWhileTheChoiceIsOpen) {
    Start();
    auto& platform = Ombrel::CloudSave::CloudSaveManager::Platform();
    auto& factory = Ombrel::CloudSave::CloudSaveManager::Factory();
    VOSKCloudSaveIdentifier other;
    other.PopulateFromData(JsonObject{{"SolvaneID", "99"}, {"followers", 500}});
    // Both sides carry the same profile data; what sets them apart is the summary and the flag
    // that marks the local one.
    const auto cloud = std::make_shared<Ombrel::CloudSave::CloudProfile>(
        factory.GetCurrentProfileData(), std::make_shared<VOSKCloudSaveIdentifier>(other), false);
    const auto local = std::make_shared<Ombrel::CloudSave::CloudProfile>(factory.GetCurrentProfileData(),
                                                                         factory.CreateIdentifierFromGame(), true);
    const auto resolving = platform.ResolveConflict(local, cloud);
    // The popup is not expected at once: the request gets two frames to reach the helper and open
    // the choice.
    RunFrames(2);
    ASSERT_TRUE(m_helper->CurrentConflict());
    const auto popup = m_helper->Object().Find("ConflictPopup")->GetComponent<VOSKCloudConflictPopup>();
    ASSERT_TRUE(popup->Object().IsActiveSelf());

    m_helper->AttemptSaveNow(true);
    Pause(false);
    // Longer than the interval of 360 seconds, so a timed upload would have fallen due while the
    // popup was open.
    RunSeconds(400);
    EXPECT_EQ(NewSaves(), 0) << "no forced, resumed or timed upload during the choice";

    popup->OnConfirm();
    EXPECT_TRUE(popup->Object().IsActiveSelf()) << "nothing picked: back to the choice";
    Logged("tried to confirm a None profile");
    // Picks the cloud, goes back and picks this device instead: the last pick is the one that
    // counts.
    popup->OnUseCloud();
    popup->OnBack();
    popup->OnUseLocal();
    popup->OnConfirm();
    EXPECT_FALSE(popup->Object().IsActiveSelf());
    EXPECT_FALSE(m_helper->CurrentConflict()) << "cleared by the choice";
    RunFrames(2);
    EXPECT_FALSE(platform.IsResolvingConflict());
    EXPECT_EQ(PlayerProfile::GetString("greeting", "kept"), "kept") << "keeping this device's copy restores nothing";
    // An interval still running from the start would have been overdue after the 400 seconds spent
    // on the choice. Counted from its end, 359 seconds and the two frames before them are still
    // short of 360.
    RunSeconds(359);
    EXPECT_EQ(NewSaves(), 0) << "the interval began again when the choice ended";
}

}  // namespace
