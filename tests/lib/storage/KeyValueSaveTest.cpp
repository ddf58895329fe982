/*
 * Checks that `DefaultSave` keeps its values through restarts, damaged files, failing disks and a
 * killed process, and that `PlayerProfile` keeps its key list right on top of it. A typical test
 * sets values, saves, spoils a file or the folder, and calls `Reopen` to see what a fresh start
 * reads. Two files carry the state between starts: the save and the backup of the save before it.
 * Log lines are counted to tell which way the code went.
 */
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/base/Bytes.h"
#include "engine/base/Crypto.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/storage/io/KeyValueSaveFileStream.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core::KVS;

// Builds a record by hand: the id, the checksum of the data as hex text, the length in four bytes,
// then the data. The checksum spans the data alone, so a record with nonsense inside can still
// pass it.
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

    // Restarts first, so that the values come from the files and not from memory.
    DefaultSave& Reopen() {
        Restart();
        return Save();
    }

    /// Leaves 250 coins in the backup and 300 in the file, whose bytes it returns.
    std::string SaveTwice() {
        // One save leaves no backup yet; the second turns the file of the first into it.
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

    // The second save set just `level`, so `token` shows that values read from disk are written
    // out again.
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
    // NAN differs from itself under `==`, 0.0 and -0.0 differ in their bits, and 1.5 and 1.50
    // differ in their digits. The save must still see no change, so the second call writes nothing
    // and makes no backup.
    setAll("1.5", 0.0f);
    setAll("1.50", -0.0f);
    EXPECT_FALSE(exists(m_backup));
    EXPECT_EQ(Logged("no local modifications"), 1);
}

TEST_F(SaveFile, ConvertsNoKindAndStoresOnlyUtc) {
    Save().SetLong("big", 1);
    EXPECT_THROW(Save().GetInt("big"), KVSTypeException);
    // The refused call must leave the old entry as it was.
    EXPECT_THROW(Save().SetString("big", "1"), KVSTypeException);
    EXPECT_EQ(Save().GetLong("big"), 1);

    Save().SetDateTime("when", DateTime::Now());
    // The result is `DateTime()` and not the epoch passed as fallback, so the key does exist, but
    // without the local time.
    EXPECT_EQ(Save().GetDateTime("when", DateTime::Epoch()), DateTime());
    EXPECT_EQ(Logged("KVS Requires you to use UTC"), 1);
}

TEST_F(SaveFile, RestoresTheBackupWhereverTheFileIsCutOrChanged) {
    const auto good = SaveTwice();
    // The first case has a valid checksum around data that is no chunk, so the checksum alone
    // cannot decide. Cuts start at one byte, because an empty file counts as an empty save, as the
    // next test shows.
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
    // A file of 100 bytes would give 1 + 99 + 96 damaged versions, and the missing file one more
    // restore: 197.
    EXPECT_EQ(Logged("Restoring backup!"), std::ssize(damaged) + 1);
}

TEST_F(SaveFile, StartsEmptyWhenNothingCanBeRestored) {
    const auto good = SaveTwice();
    // An empty file is taken as a save without values, even though a backup with coins lies beside
    // it.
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
    // `ends_with` leaves room for other records in front; the record that was not parsed must come
    // back byte for byte.
    EXPECT_TRUE(Files::Read(m_file)->ends_with(custom));
    EXPECT_EQ(Reopen().GetCustomChunk<Data::KVSChunk>(2).Data().GetInt("a"), 1);
}

/// Undoes what a case did to the disk when it goes.
class Undo {
public:
    // The function must not be empty: calling it would throw in the destructor, which ends the
    // program.
    explicit Undo(std::function<void()> undo) : m_undo(std::move(undo)) {}
    // A copy would undo twice. Deleting it rules out moving too, hence the `unique_ptr` that the
    // helpers below return.
    Undo(const Undo&) = delete;
    ~Undo() { m_undo(); }

private:
    std::function<void()> m_undo;
};

/// Writing the staging file fails as it does on a full disk.
std::unique_ptr<Undo> FillTheDisk() {
    const auto staging = Files::DataFolder() / "CoreSave.sav.tmp";
    // Writes to `/dev/full` fail with ENOSPC. The undo removes the link, not the device.
    std::filesystem::create_symlink("/dev/full", staging);
    return std::make_unique<Undo>([staging] { remove(staging); });
}

/// The data folder takes no new file, not even from root.
std::unique_ptr<Undo> LockTheFolder() {
    const auto folder = Files::DataFolder();
    // Reads the flags first so that the folder keeps its others, and writes them back just when
    // the read worked. If `open` fails, so does the first `ioctl`, and the result is false.
    const auto setImmutable = [folder](bool on) {
        const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        const bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 &&
                          (flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL,
                           ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0);
        close(descriptor);
        return done;
    };
    using std::filesystem::perms;
    // The order counts: an immutable folder refuses new permissions, so the bits change before the
    // flag is set, and the undo clears the flag first. Root ignores the bits and therefore needs
    // the flag.
    permissions(folder, perms::owner_read | perms::owner_exec);
    if (geteuid() == 0 && !setImmutable(true)) ADD_FAILURE() << "root cannot lock a folder here";
    return std::make_unique<Undo>([folder, setImmutable] {
        if (geteuid() == 0) setImmutable(false);
        permissions(folder, perms::owner_all);
    });
}

TEST_F(SaveFile, ReportsAFullDiskOrALockedFolderAndWritesTheChangesNextTime) {
    const auto good = SaveTwice();
    const auto backup = Files::Read(m_backup);
    std::size_t reportedChunks = 0;
    Save().WriteException.Subscribe(nullptr, [&](const auto& report) { reportedChunks += report.ChunkSizes.size(); });

    for (const auto block : {FillTheDisk, LockTheFolder}) {
        Save().SetInt("coins", Save().GetInt("coins") + 1);
        {
            // The obstacle goes at the closing brace, so the next round and the final save find a
            // usable folder.
            const auto undo = block();
            Save().Save();
        }
        EXPECT_EQ(Files::Read(m_file), good);
        EXPECT_EQ(Files::Read(m_backup), backup);
        EXPECT_TRUE(Save().HasUnsavedModifications());
    }
    EXPECT_EQ(Logged("Exception when writing to disk!"), 2);
    EXPECT_EQ(Logged("No space left on device"), 1);
    EXPECT_EQ(reportedChunks, 2u);

    // Coins went from 300 to 301 and 302 while both saves failed; one working save brings the last
    // value to disk.
    Save().Save();
    EXPECT_EQ(Reopen().GetInt("coins"), 302);
}

/// A chunk class whose bytes cannot be made while it is broken.
class FragileChunk final : public Data::KVSChunk {
public:
    std::string_view ToBytes(bool forceReserialize) override {
        if (broken) throw std::runtime_error("interrupted");
        return KVSChunk::ToBytes(forceReserialize);
    }

    // Starts as true because the save makes the chunk itself and the test gets hold of it
    // afterwards.
    bool broken = true;
};

TEST_F(SaveFile, NeverCommitsASaveThatAnExceptionInterrupts) {
    const auto good = SaveTwice();
    Save().SetInt("coins", 400);
    auto& fragile = Save().GetCustomChunk<FragileChunk>(2);
    fragile.Data().SetInt("a", 1);
    // Unlike a disk error, which `Save` logs and reports, this exception reaches the caller.
    EXPECT_THROW(Save().Save(), std::runtime_error);
    EXPECT_EQ(Files::Read(m_file), good);

    fragile.broken = false;
    // The 400 is still pending after the interrupted try and must be written without being set
    // again.
    Save().Save();
    EXPECT_EQ(Reopen().GetInt("coins"), 400);
}

/// The save's files, but the save itself cannot be read, as on a failing card.
class UnreadableSave final : public IO::IKeyValueSaveFileStream {
public:
    bool Exists() const override { return m_files.Exists(); }
    bool BackupExists() const override { return m_files.BackupExists(); }
    // `Exists` still answers for the real file, so the failure shows up just here and the save has
    // to turn to the backup.
    std::string Read() const override { throw std::runtime_error("Input/output error"); }
    std::string ReadBackup() const override { return m_files.ReadBackup(); }
    void Write(std::string_view bytes) override { m_files.Write(bytes); }
    void DeleteFile() override { m_files.DeleteFile(); }

private:
    // Uses the name of the real save, so a restored backup lands in the file that a later start
    // reads.
    IO::KeyValueSaveFileStream m_files{DefaultSave::SAVE_NAME};
};

TEST_F(SaveFile, RestoresTheBackupOfAFileThatCannotBeRead) {
    SaveTwice();
    DefaultSave::SetCustomDefaultSave(std::make_unique<UnreadableSave>());
    EXPECT_EQ(Save().GetInt("coins"), 250);
    EXPECT_EQ(Logged("Could not read the save: Input/output error"), 1);
    // The file was whole and held 300, so 250 shows that the backup was written over it.
    EXPECT_EQ(Reopen().GetInt("coins"), 250);
}

/// `--gtest_repeat` makes a long run of it.
TEST_F(SaveFile, HoldsTheLastOrThePreviousStateAfterAKill) {
    // A child saves rising turns without pause and reports a turn through the pipe once `Save` has
    // returned, until the parent kills it at a random moment. The next round goes on from the turn
    // that was left on disk.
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
        // If the parent kept its writing end open, the draining loop below would wait forever
        // instead of seeing the end.
        close(reports[1]);
        ASSERT_GT(read(reports[0], &confirmed, sizeof confirmed), 0);
        // The cast keeps bytes from 128 up from turning negative; the wait is 0 to 4080
        // microseconds.
        usleep(static_cast<unsigned char>(Crypto::RandomBytes(1)[0]) * 16);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(reports[0], &confirmed, sizeof confirmed) > 0) continue;
        close(reports[0]);

        const int turn = Reopen().GetInt("turn");
        // With 41 confirmed, a kill before the next save takes effect leaves 41, and one between
        // that save and its report leaves 42.
        ASSERT_TRUE(turn == confirmed || turn == confirmed + 1) << turn << " after " << confirmed;
        // The turn and its echo lie in different chunks, so equal values show that a save replaces
        // both together.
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

    // Writing is switched off by now, but reading still works.
    EXPECT_EQ(PlayerProfile::GetList("b"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(PlayerProfile::GetString(PlayerProfile::ALL_KEYS_KEY),
              R"({"keys":[{"Key":"a","ValueType":"System.Int32"},)"
              R"({"Key":"b","ValueType":"System.Collections.Generic.List`1[System.String]"}]})");
}

TEST_F(Profile, DeletesTheLastEntryOfAKeyThatTheListNamesTwice) {
    Save().SetString(PlayerProfile::ALL_KEYS_KEY,
                     R"({"keys":[{"Key":"a","ValueType":"System.Int32"},{"Key":"b","ValueType":"System.Int32"},)"
                     R"({"Key":"a","ValueType":"System.String"}]})",
                     PlayerProfile::PLAYER_PROFILE_CHUNK);
    // The later `a` goes, so the one listed as `System.Int32` stays in front.
    PlayerProfile::DeleteKey("a");
    EXPECT_EQ(PlayerProfile::GetString(PlayerProfile::ALL_KEYS_KEY),
              R"({"keys":[{"Key":"a","ValueType":"System.Int32"},{"Key":"b","ValueType":"System.Int32"}]})");
}

TEST_F(Profile, RemakesABadKeyList) {
    Save().SetString(PlayerProfile::ALL_KEYS_KEY, "{\"keys\":[", PlayerProfile::PLAYER_PROFILE_CHUNK);
    EXPECT_TRUE(PlayerProfile::GetAllSavedKeys().keys.empty());
    EXPECT_EQ(Logged("Loaded bad PlayerPrefKeyList"), 1);
}

TEST_F(Profile, ConvertsADateTimeThatCameBackAsText) {
    PlayerProfile::SetString("stamp", "03/09/2024 17:05:00");
    // The month comes first in the text, which gives 9 March. The first read turns the entry into
    // a real date, so the second takes another way to the same result.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(PlayerProfile::GetDateTime("stamp"), DateTime(2024, 3, 9, 17, 5));
    EXPECT_EQ(PlayerProfile::GetAllSavedKeys().keys.at(0).ValueType, "System.DateTime");
}

}  // namespace
