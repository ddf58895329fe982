#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core::KVS;

std::string Record(uint32_t id, std::string_view data) {
    std::string record;
    ByteWriter writer(record);
    writer.Write<uint32_t>(id);
    writer.WriteString(Crypto::ToHex(Crypto::Md5(data)));
    writer.Write<uint32_t>(data.size());
    writer.WriteBytes(data);
    return record;
}

class SaveFile : public EngineTest {
protected:
    static DefaultSave& Save() { return *DefaultSave::Instance(); }

    DefaultSave& Reopen() {
        Restart();
        return Save();
    }

    /// Leaves 250 coins in the backup and 300 in the file, whose bytes it returns.
    std::string SaveTwice() {
        for (const int coins : {250, 300}) {
            Save().SetInt("coins", coins);
            Save().Save();
        }
        return *Files::Read(m_file);
    }

    const Files::Path m_file = Files::DataFolder() / "CoreSave.sav";
    const Files::Path m_backup = Files::DataFolder() / "CoreSave.sav.bak";
};

TEST_F(SaveFile, KeepsValuesInAnOwnerOnlyFile) {
    Save().GetDictionary("user", true, 3)->SetString("token", "purr");
    Save().Save();
    Reopen().GetDictionary("user", false, 3)->SetInt("level", 2);
    Save().Save();

    const auto user = Reopen().GetDictionary("user", false, 3);
    EXPECT_EQ(user->GetString("token"), "purr");
    EXPECT_EQ(user->GetInt("level"), 2);
    using std::filesystem::perms;
    EXPECT_EQ(status(m_file).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(SaveFile, WritesNothingForEqualValues) {
    const auto setAll = [](const char* decimal, float zero) {
        Save().SetFloat("nan", NAN);
        Save().SetFloat("zero", zero);
        Save().Chunk().SetDecimal("price", *Data::Decimal::Parse(decimal));
        Save().Save();
    };
    setAll("1.5", 0.0f);
    setAll("1.50", -0.0f);
    EXPECT_FALSE(exists(m_backup));
    EXPECT_EQ(Logged("no local modifications"), 1);
}

TEST_F(SaveFile, ConvertsNoKindAndStoresOnlyUtc) {
    Save().SetLong("big", 1);
    EXPECT_THROW(Save().GetInt("big"), KVSTypeException);
    EXPECT_THROW(Save().SetString("big", "1"), KVSTypeException);
    EXPECT_EQ(Save().GetLong("big"), 1);

    Save().SetDateTime("when", DateTime::Now());
    EXPECT_EQ(Save().GetDateTime("when", DateTime::Epoch()), DateTime());
    EXPECT_EQ(Logged("KVS Requires you to use UTC"), 1);
}

TEST_F(SaveFile, RestoresTheBackupWhereverTheFileIsCutOrChanged) {
    const auto good = SaveTwice();
    std::vector<std::string> damaged = {Record(0, "not a chunk")};
    for (std::size_t i = 1; i < good.size(); ++i) damaged.push_back(good.substr(0, i));
    // The checksum does not cover the first four bytes, which are the record's id.
    for (std::size_t i = 4; i < good.size(); ++i) damaged.emplace_back(good)[i] ^= '\x81';

    for (const auto& bytes : damaged) {
        Files::Write(m_file, bytes);
        ASSERT_EQ(Reopen().GetInt("coins"), 250) << Crypto::ToHex(bytes);
        ASSERT_EQ(Files::Read(m_file), Files::Read(m_backup));
    }
    remove(m_file);
    EXPECT_EQ(Reopen().GetInt("coins"), 250);
    EXPECT_EQ(Logged("Restoring backup!"), std::ssize(damaged) + 1);
}

TEST_F(SaveFile, StartsEmptyWhenNothingCanBeRestored) {
    const auto good = SaveTwice();
    Files::Write(m_file, "");
    EXPECT_FALSE(Reopen().ContainsKey("coins"));
    EXPECT_EQ(Logged("Restoring backup!"), 0);

    Files::Write(m_file, good + "x");
    remove(m_backup);
    EXPECT_FALSE(Reopen().ContainsKey("coins"));
    EXPECT_EQ(Logged("No backup exists!"), 1);

    remove(m_file);
    EXPECT_FALSE(Reopen().ContainsKey("coins"));
    EXPECT_EQ(Logged("Failed to restore backup file!"), 1);
}

TEST_F(SaveFile, PassesACustomChunkThroughUntilItIsParsed) {
    const auto custom = Record(7 << 16, "someone else's bytes");
    Files::Write(m_file, custom);
    Save().GetCustomChunk<Data::KVSChunk>(2).Data().SetInt("a", 1);
    Save().Save();
    EXPECT_TRUE(Files::Read(m_file)->ends_with(custom));
    EXPECT_EQ(Reopen().GetCustomChunk<Data::KVSChunk>(2).Data().GetInt("a"), 1);
}

TEST_F(SaveFile, ReportsAFullDiskAndWritesTheChangesNextTime) {
    const auto good = SaveTwice();
    std::size_t reportedChunks = 0;
    Save().WriteException.Subscribe(nullptr, [&](const auto& report) { reportedChunks = report.ChunkSizes.size(); });
    Save().SetInt("coins", 400);

    const auto staging = Files::DataFolder() / "CoreSave.sav.tmp";
    std::filesystem::create_symlink("/dev/full", staging);
    Save().Save();
    EXPECT_EQ(Logged("No space left on device"), 1);
    EXPECT_EQ(reportedChunks, 1u);
    EXPECT_EQ(Files::Read(m_file), good);

    remove(staging);
    Save().Save();
    EXPECT_EQ(Reopen().GetInt("coins"), 400);
}

/// `--gtest_repeat` makes a long run of it.
TEST_F(SaveFile, HoldsTheLastOrThePreviousStateAfterAKill) {
    for (int round = 0; round < 10; ++round) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        int confirmed = Reopen().GetInt("turn");
        const auto child = fork();
        while (child == 0) {
            const int turn = Save().GetInt("turn") + 1;
            Save().SetInt("turn", turn);
            Save().SetString("echo", std::to_string(turn), 1);
            Save().Save();
            if (write(reports[1], &turn, sizeof turn) < 0) _exit(1);
        }
        close(reports[1]);
        ASSERT_GT(read(reports[0], &confirmed, sizeof confirmed), 0);
        usleep(static_cast<unsigned char>(Crypto::RandomBytes(1)[0]) * 16);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(reports[0], &confirmed, sizeof confirmed) > 0) continue;
        close(reports[0]);

        const int turn = Reopen().GetInt("turn");
        ASSERT_TRUE(turn == confirmed || turn == confirmed + 1) << turn << " after " << confirmed;
        ASSERT_EQ(Save().GetString("echo", "", 1), std::to_string(turn));
    }
}

using Profile = SaveFile;

TEST_F(Profile, RecordsEachKeyOnceWithItsKind) {
    PlayerProfile::SetInt("a", 1);
    PlayerProfile::SetList("b", {"x", "y"});
    PlayerProfile::SetBool("gone", true);
    PlayerProfile::SetInt("a", 2);
    PlayerProfile::Save();
    Restart();
    PlayerProfile::DeleteKey("gone");
    PlayerProfile::SetEnabled(false);
    PlayerProfile::SetInt("ignored", 1);

    EXPECT_EQ(PlayerProfile::GetList("b"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(PlayerProfile::GetString(PlayerProfile::ALL_KEYS_KEY),
              R"({"keys":[{"Key":"a","ValueType":"System.Int32"},)"
              R"({"Key":"b","ValueType":"System.Collections.Generic.List`1[System.String]"}]})");
}

TEST_F(Profile, RemakesABadKeyList) {
    Save().SetString(PlayerProfile::ALL_KEYS_KEY, "{\"keys\":[", PlayerProfile::PLAYER_PROFILE_CHUNK);
    EXPECT_TRUE(PlayerProfile::GetAllSavedKeys().keys.empty());
    EXPECT_EQ(Logged("Loaded bad PlayerPrefKeyList"), 1);
}

TEST_F(Profile, ConvertsADateTimeThatCameBackAsText) {
    PlayerProfile::SetString("stamp", "03/09/2024 17:05:00");
    for (int read = 0; read < 2; ++read) EXPECT_EQ(PlayerProfile::GetDateTime("stamp"), DateTime(2024, 3, 9, 17, 5));
    EXPECT_EQ(PlayerProfile::GetAllSavedKeys().keys.at(0).ValueType, "System.DateTime");
}

}  // namespace
