/*
 * Exercises cloud saving from the save blob up to the saved-game picker. A platform reads a cloud
 * copy and compares its identifier with the local one. When the accounts differ it takes the cloud
 * copy outright or asks through the factory, and then announces the choice by
 * OnCloudConflictResolved. The test factory only records each prompt, so a test decides when and
 * how it is answered, and frames must be run for waiting work to go on. The Android platform runs
 * here against the desktop saved games, which can be made to fail or to hold two conflicting
 * versions.
 */
#include "device/IGamesService.h"
#include "device/desktop/DesktopDialog.h"
#include "device/desktop/DesktopSavedGames.h"
#include "engine/base/Crypto.h"
#include "engine/base/Preferences.h"
#include "lib/cloudsave/AndroidCloudSavePlatform.h"
#include "lib/cloudsave/CloudSave.h"
#include "lib/core/platform/Parameters.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::CloudSave;

/// Copies of one account are the same; otherwise the one with more followers ranks above.
struct Identifier : ICloudSaveIdentifier {
    Identifier(std::string account = {}, int followers = 0) : account(std::move(account)), followers(followers) {}

    // The other identifier must be an Identifier too, as the cast is not checked. Different
    // accounts never compare as 0: with 10 followers on both sides the result is 1.
    int CompareTo(const ICloudSaveIdentifier& other) const override {
        const auto& that = static_cast<const Identifier&>(other);
        return account == that.account ? 0 : followers < that.followers ? -1 : 1;
    }
    JsonObject ToDictionary() const override { return {{"account", account}, {"followers", followers}}; }
    void PopulateFromData(const JsonObject& data) override {
        account = data["account"].StringOr();
        // Followers default to 0, so a blob that names only an account still yields an identifier.
        followers = data["followers"].IntOr(0);
    }
    std::string ToString() const override { return account; }

    std::string account;
    int followers;
};

struct Factory : ICloudSaveFactory {
    std::shared_ptr<ICloudSaveIdentifier> CreateIdentifierFromGame() override {
        return std::make_shared<Identifier>(account, followers);
    }
    std::shared_ptr<ICloudSaveIdentifier> CreateBlankIdentifier() override { return std::make_shared<Identifier>(); }
    std::optional<std::string> GetCurrentProfileData() override { return payload; }
    std::string GetSaveDescription() override { return "description"; }
    // Keeps the callback instead of answering, which holds the conflict open until the test calls
    // chosen.
    void ShowConflictResolution(CloudProfilePtr local, CloudProfilePtr cloud,
                                std::function<void(CloudProfilePtr)> chosen) override {
        prompts.push_back({std::move(local), std::move(cloud), std::move(chosen)});
    }
    std::string GetAndroidPopupTitle() override { return "title"; }
    bool IsQuitting() const override { return false; }
    std::string GetAndroidSaveImage() override { return {}; }

    struct Prompt {
        CloudProfilePtr local, cloud;
        std::function<void(CloudProfilePtr)> chosen;
    };
    std::string account = "local";
    int followers = 10;
    // An empty optional stands for a device that has no profile yet, which is not the same as an
    // empty payload.
    std::optional<std::string> payload = "local payload";
    std::vector<Prompt> prompts;
};

// Answers before the call returns, so that signing in adds no waiting to the tests. An empty id
// stands for nobody signed in.
struct Player : Device::IGamesService {
    void SignIn(bool, Answer answer) override { answer(true, ""); }
    void AuthenticateLocalUser(Answer answer) override { answer(true, ""); }
    std::string PlayerId() const override { return id; }
    std::string id = "player-1";
};

class CloudSave : public EngineTest {
protected:
    template <class Platform = EmptyCloudSavePlatform>
    explicit CloudSave(std::type_identity<Platform> = {}) {
        // Points the saved games into the test's own folder before the platform is made, so that
        // tests do not share them. The destructor takes the variable away again.
        setenv("VELMORA_SAVED_GAMES", (m_folder / "saved-games").c_str(), 1);
        auto player = std::make_unique<Player>();
        // The pointer is taken before the move, as the games service owns the player from the next
        // line on. It stays usable only until the service is replaced.
        m_player = player.get();
        Device::IGamesService::Replace(std::move(player));
        m_factory = std::make_shared<Factory>();
        m_platform = &CloudSaveManager::InitialiseInstance<Platform>(m_factory).Platform();
        // Collects every choice that is announced, so a test can count them as well as see the
        // last one.
        m_platform->OnCloudConflictResolved.Subscribe(nullptr, [this](auto chosen) { m_resolved.push_back(chosen); });
    }

    ~CloudSave() override { unsetenv("VELMORA_SAVED_GAMES"); }

    CloudProfilePtr Cloud(std::string account, int followers) const {
        return std::make_shared<CloudProfile>("cloud payload", std::make_shared<Identifier>(account, followers), false);
    }

    // The false marks the copy as coming from the cloud. The factory is needed to make the blank
    // identifier that the blob's data then fills.
    CloudProfilePtr FromBlob(std::string_view blob) const {
        return std::make_shared<CloudProfile>(blob, false, *m_factory);
    }

    Player* m_player;
    std::shared_ptr<Factory> m_factory;
    ACloudSavePlatform* m_platform;
    std::vector<CloudProfilePtr> m_resolved;
};

TEST_F(CloudSave, ABlobReadsBackWhatWasWritten) {
    // The length 7 is given because the payload starts with a zero byte, at which a plain C string
    // would end. The 0xff is not valid UTF-8, so the payload needs Base64 to travel in JSON.
    auto written = CloudProfile(std::string("\0bytes\xff", 7), std::make_shared<Identifier>("acc", 12345), true);
    written.LastSavedAt = DateTime(2024, 2, 5, 15, 7, 9, DateTimeKind::Utc);
    const auto blob = written.CreateSaveBlob();
    // The month comes first: 5 February is written as 02/05.
    EXPECT_EQ(Json::Parse(blob)["TimeStamp"].AsString(), "02/05/2024 15:07:09");
    EXPECT_EQ(Json::Parse(blob)["ProfileSaveData"].AsString(), Crypto::ToBase64(*written.ProfileSaveData()));

    const auto read = FromBlob(blob);
    ASSERT_TRUE(read->IsValid());
    // Where a copy came from is set by the reader: this one was written as local and is read as a
    // cloud copy.
    EXPECT_FALSE(read->IsLocal);
    EXPECT_EQ(*read->ProfileSaveData(), *written.ProfileSaveData());
    // The account alone decides equality, so 12345 followers against 0 still compares as 0.
    EXPECT_EQ(read->CloudIdentifier()->CompareTo(Identifier("acc")), 0);
    EXPECT_EQ(read->LastSavedAt, written.LastSavedAt);
    // The payload holds the login: the log holds its size at most.
    EXPECT_EQ(Logged(Crypto::ToBase64(*written.ProfileSaveData())), 0);
}

TEST_F(CloudSave, ABlobThatCannotBeReadGivesAnInvalidCopy) {
    const auto id = R"("CloudIdentifier":{"account":"a"})";
    // A valid copy needs both an identifier and a payload that decodes. An empty payload decodes
    // to no bytes and is accepted, whereas a missing one is not.
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"[]", false},
        {"not json", false},
        {std::string("{") + id + "}", false},
        {R"({"ProfileSaveData":"AAAA"})", false},
        {std::string("{") + id + R"(,"ProfileSaveData":"%%not base64%%"})", false},
        {std::string("{") + id + R"(,"ProfileSaveData":""})", true},
    };
    for (const auto& [blob, valid] : cases) EXPECT_EQ(FromBlob(blob)->IsValid(), valid) << blob;

    // Without a time, or with one that is not a time, the copy dates from when it was read.
    for (const auto* time : {"", R"(,"TimeStamp":"yesterday")"}) {
        const auto read = FromBlob(std::string("{") + id + R"(,"ProfileSaveData":"")" + time + "}");
        // The comparison is exact, so it needs both readings of the clock to give the same time.
        EXPECT_EQ(read->LastSavedAt, DateTime::UtcNow()) << time;
    }
}

TEST_F(CloudSave, CopiesOfOneAccountAskNothingAndChangeNothing) {
    // The cloud copy has 99 followers against the local 10, but the account is the same and the
    // ranking is not consulted.
    auto resolving = m_platform->ResolveServerData(Cloud("local", 99));
    RunFrames(2);
    EXPECT_TRUE(resolving.IsComplete());
    EXPECT_TRUE(m_factory->prompts.empty());
    EXPECT_TRUE(m_resolved.empty());
    // An invalid cloud copy never challenges the local one.
    m_platform->ResolveServerData(FromBlob("[]"));
    EXPECT_TRUE(m_factory->prompts.empty());
    EXPECT_TRUE(m_resolved.empty());
}

TEST_F(CloudSave, PromptsComeOneAtATimeAndOnlyACloudChoiceRemembersThePlayer) {
    auto first = m_platform->ResolveServerData(Cloud("other", 5));
    auto second = m_platform->ResolveServerData(Cloud("third", 50));
    // Gives the second conflict time to put its question, so that a count of one shows it is
    // waiting for the first.
    RunFrames(3);
    ASSERT_EQ(m_factory->prompts.size(), 1u);
    EXPECT_TRUE(m_platform->IsResolvingConflict());
    EXPECT_TRUE(m_factory->prompts[0].local->IsLocal);

    const auto keepLocal = m_factory->prompts[0].local;
    m_factory->prompts[0].chosen(keepLocal);
    m_factory->prompts[0].chosen(m_factory->prompts[0].cloud);  // A second answer changes nothing.
    ASSERT_TRUE(RunUntil([&] { return m_factory->prompts.size() == 2; }));
    EXPECT_TRUE(first.IsComplete());
    EXPECT_EQ(m_resolved, (std::vector{keepLocal}));
    // Keeping the local copy must not store the player, since that id later decides whether a
    // cloud copy is taken without asking.
    EXPECT_FALSE(Preferences::HasKey(ACloudSavePlatform::LastUserIdKey));

    m_factory->prompts[1].chosen(m_factory->prompts[1].cloud);
    ASSERT_TRUE(RunUntil([&] { return second.IsComplete(); }));
    EXPECT_FALSE(m_platform->IsResolvingConflict());
    EXPECT_EQ(m_resolved.back(), m_factory->prompts[1].cloud);
    EXPECT_EQ(Preferences::GetString(ACloudSavePlatform::LastUserIdKey), "player-1");
}

TEST_F(CloudSave, AnotherPlatformPlayersCloudCopyIsTakenWithoutAsking) {
    // The stored id is compared with the current player-1. Only player-0 is a different, known
    // player, so that copy is taken at once; an empty id or the same one leads to a question.
    const std::pair<const char*, bool> cases[] = {{"", false}, {"player-1", false}, {"player-0", true}};
    for (const auto& [lastUser, taken] : cases) {
        m_resolved.clear();
        Preferences::SetString(ACloudSavePlatform::LastUserIdKey, lastUser);
        m_platform->ResolveServerData(Cloud("other", 5));
        EXPECT_EQ(m_resolved.size(), taken ? 1u : 0u) << lastUser;
        EXPECT_EQ(m_factory->prompts.size(), taken ? 0u : 1u) << lastUser;
        // An open question would hold up the next case, so it is answered here and given frames to
        // finish before the prompts are cleared.
        if (!m_factory->prompts.empty()) m_factory->prompts[0].chosen(m_factory->prompts[0].local);
        RunFrames(2);
        m_factory->prompts.clear();
    }
    // Nobody signed in: a chosen cloud copy remembers no player.
    Preferences::DeleteKey(ACloudSavePlatform::LastUserIdKey);
    m_player->id.clear();
    // Without local data there is nothing to weigh the cloud copy against, and it is taken with no
    // answer from the test.
    m_factory->payload.reset();
    m_resolved.clear();
    m_platform->ResolveServerData(Cloud("other", 5));
    EXPECT_EQ(m_resolved.size(), 1u);
    EXPECT_FALSE(Preferences::HasKey(ACloudSavePlatform::LastUserIdKey));
}

TEST_F(CloudSave, TheManagerIsMadeOnce) {
    // The fixture has already made the manager, so a second attempt throws and leaves the first
    // platform in place.
    EXPECT_THROW(CloudSaveManager::InitialiseInstance<EmptyCloudSavePlatform>(m_factory), std::runtime_error);
    EXPECT_EQ(&CloudSaveManager::Platform(), m_platform);
    EXPECT_EQ(CloudSaveManager::Instance().Object().Name(), "CloudSaveManager");
}

TEST_F(CloudSave, TheDebugPlatformKeepsItsCopyInAFile) {
    auto& debug = *CloudSaveManager::Instance().Object().AddComponent<DebugCloudSavePlatform>();
    debug.Initialise();
    debug.SaveCurrent();
    // The saved copy belongs to "local". Changing the account makes the load see two different
    // accounts; with the same one it would ask nothing and there would be no prompt to look at.
    m_factory->account = "someone else";
    debug.Load();
    ASSERT_EQ(m_factory->prompts.size(), 1u);
    EXPECT_EQ(*m_factory->prompts[0].cloud->ProfileSaveData(), "local payload");
}

using DesktopPlayer = EngineTest;

TEST_F(DesktopPlayer, TwoInstallsMeetAsOnePlatformPlayerWhenTheyNameTheAccount) {
    std::vector<std::string> players;
    // Each pass acts as a fresh install with its own data folder. Without a named account the two
    // installs get different ids; with "shared" both get that name.
    for (const auto* account : {"", "", "shared", "shared"}) {
        const Files::TemporaryFolder install;
        Files::SetDataFolder(install.GetPath());
        setenv("VELMORA_PLATFORM_PLAYER", account, 1);
        // Drops the service of the previous pass, so that the player it had signed in is not
        // carried over to the next install.
        Device::IGamesService::Replace(nullptr);
        Device::IGamesService::Current().SignIn(true, [](bool, const std::string&) {});
        players.push_back(Device::IGamesService::Current().PlayerId());
    }
    unsetenv("VELMORA_PLATFORM_PLAYER");
    // The last install's folder was removed at the end of its pass, so the data folder is set back
    // to the test's own.
    Files::SetDataFolder(m_folder.GetPath());
    EXPECT_NE(players[0], players[1]);
    EXPECT_EQ(players[2], "shared");
    EXPECT_EQ(players[3], "shared");
}

class SavedGames : public CloudSave {
protected:
    SavedGames() : CloudSave(std::type_identity<AndroidCloudSavePlatform>{}) {}

    // The cast holds because the constructor above asked for exactly this platform.
    AndroidCloudSavePlatform& Platform() { return static_cast<AndroidCloudSavePlatform&>(*m_platform); }

    /// What the platform's saved game holds now, as another device would read it.
    CloudProfilePtr Stored() {
        // The outer optional tells "not answered yet" from an answer. A game without a readable
        // save gives an invalid copy and not null, so callers test IsValid.
        std::optional<CloudProfilePtr> stored;
        auto& games = Device::ISavedGames::Current();
        games.Open(AndroidCloudSavePlatform::GetFilename(), {}, [&](auto, const Device::ISavedGames::Metadata& game) {
            games.Read(game, [&](auto, const std::string& bytes) {
                stored = std::make_shared<CloudProfile>(bytes, false, *m_factory);
            });
        });
        EXPECT_TRUE(RunUntil([&] { return stored.has_value(); }));
        return stored.value_or(nullptr);
    }

    /// Another device of the same platform player uploads its copy.
    void UploadFromAnotherDevice(std::string account, int followers) {
        const CloudProfile copy("other payload", std::make_shared<Identifier>(std::move(account), followers), false);
        bool done = false;
        auto& games = Device::ISavedGames::Current();
        games.Open(AndroidCloudSavePlatform::GetFilename(), {}, [&](auto, const Device::ISavedGames::Metadata& game) {
            games.Commit(game, {"other"}, copy.CreateSaveBlob(), [&](auto, auto) { done = true; });
        });
        // Waits for the commit, so that the upload is in place before the test acts. A failed
        // ASSERT here leaves only this helper, and the test itself runs on.
        ASSERT_TRUE(RunUntil([&] { return done; }));
    }

    /// Two devices commit over one version of the saved game: the later commit is kept beside the first, for the next
    /// open to settle.
    void CommitTwiceFromOneVersion(const std::string& first, const std::string& second) {
        auto& games = Device::ISavedGames::Current();
        std::vector<Device::ISavedGames::Metadata> opened;
        for (int device = 0; device < 2; ++device) {
            games.Open(AndroidCloudSavePlatform::GetFilename(), {}, [&](auto, auto game) { opened.push_back(game); });
        }
        // Both opens must finish before the first commit; otherwise the second device would start
        // from the newer version and there would be no conflict.
        ASSERT_TRUE(RunUntil([&] { return opened.size() == 2; }));
        int committed = 0;
        games.Commit(opened[0], {"first"}, first, [&](auto, auto) { ++committed; });
        // The commits run one after the other, which fixes "first" as the original and "second" as
        // the unmerged version.
        ASSERT_TRUE(RunUntil([&] { return committed == 1; }));
        games.Commit(opened[1], {"second"}, second, [&](auto, auto) { ++committed; });
        ASSERT_TRUE(RunUntil([&] { return committed == 2; }));
    }

    // All three must hold at once: no save running, none queued behind it, and no question open. A
    // save that waits for an answer would otherwise pass for finished.
    bool Idle() {
        return RunUntil([&] {
            return !Platform().IsSaving() && Platform().PendingSaves() == 0 && !m_platform->IsResolvingConflict();
        });
    }
};

TEST_F(SavedGames, AFirstSaveReadsAndComparesBeforeItUploads) {
    UploadFromAnotherDevice("other", 12345);
    Platform().SaveCurrent();
    ASSERT_TRUE(RunUntil([&] { return !m_factory->prompts.empty(); }));
    // While the question is open the cloud still holds the other copy, so nothing was uploaded
    // ahead of the answer.
    EXPECT_EQ(Stored()->CloudIdentifier()->ToString(), "other");

    // Keeping the local copy uploads it, and the next read asks no more.
    m_factory->prompts[0].chosen(m_factory->prompts[0].local);
    ASSERT_TRUE(Idle());
    // Leaves room for a stray upload or question after the platform has gone quiet, so that the
    // counts below would show it.
    RunSeconds(1);
    EXPECT_EQ(Stored()->CloudIdentifier()->ToString(), "local");
    EXPECT_EQ(*Stored()->ProfileSaveData(), "local payload");
    Platform().SaveCurrent();
    ASSERT_TRUE(Idle());
    EXPECT_EQ(m_factory->prompts.size(), 1u);
}

TEST_F(SavedGames, SavesBehindALoadUploadOnceTheNewest) {
    // The same account as the factory's, so the load ends without a question and the waiting save
    // can go ahead.
    UploadFromAnotherDevice("local", 1);
    Platform().Load();
    for (const auto* payload : {"first", "second", "newest"}) {
        m_factory->payload = payload;
        Platform().SaveCurrent();
    }
    // The three saves made during the load share one place in the queue, and the payload uploaded
    // is the latest one.
    EXPECT_EQ(Platform().PendingSaves(), 1);
    ASSERT_TRUE(Idle());
    RunSeconds(1);
    // One account: no question, and the newest state is what the cloud holds.
    EXPECT_TRUE(m_factory->prompts.empty());
    EXPECT_EQ(*Stored()->ProfileSaveData(), "newest");
    EXPECT_EQ(Logged("SaveInternal status: Success"), 1);
}

TEST_F(SavedGames, ASaveBegunBeforeTheCloudCopyWasChosenUploadsNothing) {
    UploadFromAnotherDevice("other", 12345);
    Platform().SaveCurrent();
    ASSERT_TRUE(RunUntil([&] { return !m_factory->prompts.empty(); }));
    m_factory->prompts[0].chosen(m_factory->prompts[0].cloud);
    ASSERT_TRUE(Idle());
    RunSeconds(1);
    EXPECT_EQ(Stored()->CloudIdentifier()->ToString(), "other");
    // The waiting save belongs to the profile that was just given up. Uploading it would overwrite
    // the copy the player chose.
    EXPECT_EQ(Logged("SaveInternal status: Success"), 0);
    EXPECT_EQ(m_resolved.size(), 1u);
}

TEST_F(SavedGames, NothingIsCommittedWhileThePlayerIsSignedOutOrTheServiceFails) {
    auto& games = Device::DesktopSavedGames::Instance();
    games.SetFailing(true);
    Platform().SaveCurrent();
    // A save that fails must still finish; the platform may not stay busy after the service has
    // refused.
    ASSERT_TRUE(Idle());
    RunSeconds(1);
    games.SetFailing(false);
    EXPECT_FALSE(Stored()->IsValid());
    // Saving is refused until a load has succeeded, as the platform could not know what it would
    // overwrite.
    EXPECT_EQ(Logged("Attempting to save when we have not loaded a valid save"), 1);
}

TEST_F(SavedGames, ThePickedSavedGameIsReadAndTakenWhateverTheComparisonChose) {
    UploadFromAnotherDevice("other", 12345);
    // The change is announced once the picked copy has been handed over.
    int changedAfterPick = 0;
    m_platform->OnCloudSaveChanged.Subscribe(nullptr, [&] {
        // Counts only changes that follow a cloud copy. One announced while the local choice is
        // still the last does not count.
        if (!m_resolved.empty() && !m_resolved.back()->IsLocal) ++changedAfterPick;
    });
    Platform().ShowSaveSelectionUI();
    ASSERT_TRUE(RunUntil([] { return Device::DesktopDialog::Top() != nullptr; }));
    const auto face = Device::DesktopDialog::Top()->GetFace();
    EXPECT_EQ(face.title, "title");
    EXPECT_NE(face.body.find("other"), std::string::npos) << face.body;
    // The order matters to the tests below, which press by index: 0 loads, 1 deletes and 2
    // cancels.
    EXPECT_EQ(face.buttons, (std::vector<std::string>{"Load", "Delete", "Cancel"}));

    Device::DesktopDialog::Top()->Press(0);
    EXPECT_EQ(Device::DesktopDialog::Top(), nullptr);
    // The read compares as any read does; keeping this device's copy there still takes the picked one.
    ASSERT_TRUE(RunUntil([&] { return !m_factory->prompts.empty(); }));
    m_factory->prompts[0].chosen(m_factory->prompts[0].local);
    ASSERT_TRUE(RunUntil([&] { return Logged("LoadGameFromUI loading complete") > 0; }));
    // The first entry is the local copy kept in the comparison, the second the picked one, which
    // is handed over last and so wins.
    ASSERT_EQ(m_resolved.size(), 2u);
    EXPECT_EQ(m_resolved[1]->CloudIdentifier()->ToString(), "other");
    EXPECT_EQ(changedAfterPick, 1);
    EXPECT_EQ(Logged("ShowUIInternal loading from file: " + AndroidCloudSavePlatform::GetFilename()), 1);
    EXPECT_EQ(Logged("AndroidCloudSavePlatform.LoadGameFromUI loading complete"), 1);
}

TEST_F(SavedGames, ACancelledPickerOrAFailingServiceLoadsNothing) {
    UploadFromAnotherDevice("other", 12345);
    Platform().ShowSaveSelectionUI();
    ASSERT_TRUE(RunUntil([] { return Device::DesktopDialog::Top() != nullptr; }));
    Device::DesktopDialog::Top()->Press(2);
    Device::DesktopSavedGames::Instance().SetFailing(true);
    // The picker is asked for again while the service fails. The attempt is logged, hence two
    // launches, but no dialog appears.
    Platform().ShowSaveSelectionUI();
    RunSeconds(1);
    Device::DesktopSavedGames::Instance().SetFailing(false);
    EXPECT_EQ(Device::DesktopDialog::Top(), nullptr);
    EXPECT_EQ(Logged("launching saved game UI"), 2);
    EXPECT_EQ(Logged("loading from file"), 0);
    EXPECT_TRUE(m_factory->prompts.empty());
    EXPECT_TRUE(m_resolved.empty());
}

TEST_F(SavedGames, DeletingInThePickerRemovesTheSavedGameAndKeepsTheListOpen) {
    UploadFromAnotherDevice("other", 12345);
    Platform().ShowSaveSelectionUI();
    ASSERT_TRUE(RunUntil([] { return Device::DesktopDialog::Top() != nullptr; }));
    Device::DesktopDialog::Top()->Press(1);
    ASSERT_TRUE(RunUntil([] {
        // The list is shown again after the deletion and is now empty. Load and Delete are gone
        // with it, so Cancel has moved from index 2 to index 0.
        return Device::DesktopDialog::Top() && Device::DesktopDialog::Top()->GetFace().body == "No saved games";
    }));
    EXPECT_EQ(Device::DesktopDialog::Top()->GetFace().buttons, (std::vector<std::string>{"Cancel"}));
    Device::DesktopDialog::Top()->Press(0);
    EXPECT_FALSE(Stored()->IsValid());
    EXPECT_TRUE(m_resolved.empty());
}

TEST_F(SavedGames, ConflictingVersionsGoToTheHigherSummaryAndTheOriginalOnATie) {
    const auto blob = [](const char* account, int followers) {
        // A null account yields "[]", which is valid JSON but not a readable copy.
        return account
                   ? CloudProfile("payload", std::make_shared<Identifier>(account, followers), false).CreateSaveBlob()
                   : std::string("[]");
    };
    // Two versions of one account rank the same; the followers tell which was kept.
    struct Case {
        const char* original;
        int originalFollowers;
        const char* unmerged;
        int unmergedFollowers;
        int keptFollowers;
    };
    // Log lines add up over the whole test, so each round waits for one more than the rounds
    // before it.
    int loads = 0;
    for (const auto& [original, originalFollowers, unmerged, unmergedFollowers, keptFollowers] : {
             // Different accounts are ranked by followers, so 9 beats 5 on either side. With one
             // account on both sides the ranking is a tie and the original stays, even with 5
             // against 9. A version that cannot be read loses to one that can.
             Case{"first", 5, "second", 9, 9},
             Case{"first", 9, "second", 5, 9},
             Case{"first", 5, "first", 9, 5},
             Case{nullptr, 0, "second", 7, 7},
             Case{"first", 3, nullptr, 0, 3},
         }) {
        SCOPED_TRACE(keptFollowers);
        CommitTwiceFromOneVersion(blob(original, originalFollowers), blob(unmerged, unmergedFollowers));
        m_factory->prompts.clear();
        Platform().Load();
        // The version kept is then compared with this device's copy, of another account here.
        ASSERT_TRUE(RunUntil([&] { return !m_factory->prompts.empty(); }));
        const auto followers = [](const CloudProfilePtr& copy) {
            return static_cast<const Identifier&>(*copy->CloudIdentifier()).followers;
        };
        EXPECT_EQ(followers(m_factory->prompts[0].cloud), keptFollowers);
        EXPECT_EQ(followers(Stored()), keptFollowers) << "the service keeps the chosen version";
        // The load ends only after an answer. Choosing the cloud stores player-1, who is also the
        // current player, so the next round still asks instead of taking the copy outright.
        m_factory->prompts[0].chosen(m_factory->prompts[0].cloud);
        ASSERT_TRUE(RunUntil([&] { return Logged("Load loading complete") == loads + 1; }));
        ++loads;
    }

    // Neither version can be read: none is chosen, and the load ends.
    CommitTwiceFromOneVersion("[]", "[]");
    m_factory->prompts.clear();
    Platform().Load();
    ASSERT_TRUE(RunUntil([&] { return Logged("Load loading complete") == loads + 1; }));
    EXPECT_TRUE(m_factory->prompts.empty());
    EXPECT_EQ(Logged("original and unmerged - both are INVALID"), 1);
}

}  // namespace
