#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/base/Files.h"
#include "server/frame/Database.h"

namespace {

using Server::Database;
using Server::Transaction;

constexpr int RowsPerCommit = 10;
// About a page each, so that every commit adds as many pages to the log.
const std::string Row(3000, 'x');

void WriteRows(Database& database, int commits) {
    for (int commit = 0; commit < commits; ++commit) {
        Transaction transaction(database);
        for (int row = 0; row < RowsPerCommit; ++row) database.Execute("INSERT INTO rows (body) VALUES (?)", {Row});
        transaction.Commit();
    }
}

// Past its header, each page in the log has one of its own.
std::uintmax_t LogPages(const std::filesystem::path& file) {
    return (std::filesystem::file_size(file.string() + "-wal") - 32) / (4096 + 24);
}

// Three times as many pages as the log may hold: the copy that another thread is asked for, and the one that the
// writing thread makes when that thread does not come, must each keep the log from growing without end.
TEST(Database, TheLogStaysBoundedWhenAnotherThreadCopiesItOrWhenNoneDoes) {
    constexpr int Commits = 3 * Database::MostLogFrames / RowsPerCommit;
    for (const bool copies : {true, false}) {
        SCOPED_TRACE(copies ? "copied by another thread" : "never copied elsewhere");
        const Files::TemporaryFolder folder;
        const auto file = folder / "test.sqlite";
        std::atomic<int> wanted = 0;
        {
            Database database(file);
            database.RunScript("CREATE TABLE rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
            database.CheckpointElsewhere([&] { ++wanted; });
            std::atomic<bool> done = false;
            std::jthread copier([&] {
                for (int copied = 0; copies && !done;) {
                    if (copied < wanted) {
                        copied = wanted;
                        database.Checkpoint();
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            });
            WriteRows(database, Commits);
            done = true;
            copier.join();
            EXPECT_LE(LogPages(file), Database::MostLogFrames + 2 * RowsPerCommit);
        }
        EXPECT_GE(wanted, Database::MostLogFrames / Database::CheckpointFrames - 1);
        Database reopened(file);
        EXPECT_EQ(reopened.QueryOne("SELECT count(*) FROM rows")->front().Long(), Commits * RowsPerCommit);
    }
}

// Once the server has been quiet for a while the log's file is emptied, unless another connection is reading it then.
TEST(Database, TheLogsFileIsEmptiedWhileNoOneReadsIt) {
    const Files::TemporaryFolder folder;
    const auto file = folder / "test.sqlite";
    const auto log = file.string() + "-wal";
    Database database(file);
    database.RunScript("CREATE TABLE rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    database.CheckpointElsewhere([] {});
    WriteRows(database, Database::MostLogFrames / RowsPerCommit);
    EXPECT_GT(std::filesystem::file_size(log), (Database::MostLogFrames - Database::CheckpointFrames) * (4096 + 24));

    Database reader(file);
    reader.RunScript("BEGIN");
    reader.Query("SELECT count(*) FROM rows");
    EXPECT_FALSE(database.EmptyLog()) << "a reader holds the log";
    EXPECT_GT(std::filesystem::file_size(log), 0U);
    reader.RunScript("COMMIT");
    EXPECT_TRUE(database.EmptyLog());
    EXPECT_EQ(std::filesystem::file_size(log), 0U);
    const std::int64_t rows = database.QueryOne("SELECT count(*) FROM rows")->front().Long();
    WriteRows(database, 1);
    EXPECT_EQ(reader.QueryOne("SELECT count(*) FROM rows")->front().Long(), rows + RowsPerCommit);
}

// Another connection may hold the write lock for a moment: a reader does while it checks the log's header. Work whose
// first statement only reads must still wait for the lock rather than fail as it comes to write, whether it is a batch
// of requests or a transaction of its own.
TEST(Database, WorkThatReadsBeforeItWritesWaitsForAnotherConnectionsWriteLock) {
    for (const bool batched : {true, false}) {
        SCOPED_TRACE(batched ? "in a batch" : "a transaction of its own");
        const Files::TemporaryFolder folder;
        const auto file = folder / "test.sqlite";
        Database database(file);
        database.RunScript("CREATE TABLE rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
        Database other(file);
        other.RunScript("BEGIN IMMEDIATE");
        other.Execute("INSERT INTO rows (body) VALUES ('other')");
        std::jthread releases([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            other.RunScript("COMMIT");
        });

        if (batched) database.BeginBatch();
        {
            Transaction work(database);
            {
                Transaction reading(database);
                database.Query("SELECT count(*) FROM rows");
                reading.Commit();
            }
            Transaction writing(database);
            database.Execute("INSERT INTO rows (body) VALUES ('mine')");
            writing.Commit();
            work.Commit();
        }
        if (batched) EXPECT_TRUE(database.CommitBatch());
        releases.join();

        EXPECT_FALSE(database.IsInBatch()) << "the transaction is over";
        const auto rows = database.Query("SELECT body FROM rows ORDER BY id");
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ(rows[0].front().Text(), "other");
        EXPECT_EQ(rows[1].front().Text(), "mine");
    }
}

// A transaction of its own that is undone leaves the connection outside any, and keeps nothing.
TEST(Database, ATransactionOfItsOwnThatIsUndoneKeepsNothing) {
    const Files::TemporaryFolder folder;
    Database database(folder / "test.sqlite");
    database.RunScript("CREATE TABLE rows (id INTEGER PRIMARY KEY, body TEXT NOT NULL)");
    {
        Transaction undone(database);
        database.Execute("INSERT INTO rows (body) VALUES ('undone')");
    }
    EXPECT_FALSE(database.IsInBatch());
    EXPECT_EQ(database.QueryOne("SELECT count(*) FROM rows")->front().Long(), 0);
}

}  // namespace
