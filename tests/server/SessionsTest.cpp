/*
 * Tests the store of sessions, nonces and replies directly on SQLite files in temporary folders,
 * without a server. Two kinds of nonce are covered: timed ones, kept as long as their request's
 * time would pass, and those of a session, kept by sequence id within a sliding window. Most tests
 * write through one Sessions object and then ask again through a new one on the same data, so that
 * what is held in memory and what is on disk must agree. Writes last only if their Transaction is
 * committed, and a database in an older form must be filled before the Sessions object that
 * converts it is made.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "server/frame/Database.h"
#include "server/frame/Sessions.h"

namespace {

using Server::Database;
using Server::Sessions;
using Server::Transaction;

std::string Nonce(int index) {
    return "nonce-" + std::to_string(index);
}

// A nonce is kept while its request's time would still let it in, and then forgotten, so that the store holds the
// nonces of some ten minutes whatever the server has seen before.
TEST(Sessions, ANonceIsRefusedWhileItsTimeWouldPassAndOnlyThoseOfTheWindowAreKept) {
    constexpr std::int64_t Start = 1'767'225'600, Window = Sessions::ClockWindow;
    const Files::TemporaryFolder folder;
    const auto file = folder / "server.sqlite";
    // SUM over no rows is NULL in SQL, which COALESCE turns into 0, so an empty table can be
    // measured too.
    const auto keptBytes = [](Database& database) {
        return database.QueryOne("SELECT COALESCE(SUM(LENGTH(hashes)), 0) FROM timed_nonces")->front().Long();
    };
    {
        // A database of the form before, whose nonces were kept for good.
        Database database(file);
        // Must run before the Sessions object below is made, since it is by then that the old
        // table is expected to be gone.
        database.RunScript("CREATE TABLE nonce_blocks (block INTEGER PRIMARY KEY, hashes BLOB NOT NULL)");
        database.Execute("INSERT INTO nonce_blocks VALUES (0, ?)",
                         {Server::SqlValue::Bytes(Sessions::NonceHash("older"))});
        Sessions sessions(database);
        EXPECT_FALSE(database.QueryOne("SELECT 1 FROM sqlite_master WHERE name = 'nonce_blocks'"));

        Transaction transaction(database);
        // Signed at the far edges of the window: a nonce is refused as long as its request would pass.
        EXPECT_TRUE(sessions.RememberTimedNonce("early", Start - Window, Start));
        EXPECT_TRUE(sessions.RememberTimedNonce("late", Start + Window, Start));
        // Both are offered again with the time Start instead of the one they came with. They must
        // still be refused, so a nonce has to be found whatever time the repeat claims.
        for (const char* nonce : {"early", "late"}) EXPECT_FALSE(sessions.RememberTimedNonce(nonce, Start, Start));
        transaction.Commit();
    }
    Database database(file);
    Sessions sessions(database);
    Transaction transaction(database);
    // At this moment the request signed at Start + Window is exactly one window old, the last at
    // which it would pass. The objects are new, so the refusal can rest only on what the file
    // holds.
    EXPECT_FALSE(sessions.RememberTimedNonce("late", Start + Window, Start + 2 * Window)) << "after a restart";
    // A request a second for two hours: once the earliest have passed, the store holds no more than its window's.
    constexpr int Seconds = 7200;
    std::int64_t most = 0;
    for (int second = 0; second < Seconds; ++second) {
        // Starts a minute past that edge, and signs each request with the current time, so that
        // one nonce a second comes in.
        const std::int64_t now = Start + 2 * Window + 60 + second;
        ASSERT_TRUE(sessions.RememberTimedNonce(Nonce(second), now, now));
        // Measured only after four windows have gone by, when the store should have settled and
        // its size should no longer grow.
        if (second > 4 * Window) most = std::max(most, keptBytes(database));
    }
    transaction.Commit();
    // Shows that the measuring took place: were four windows longer than the loop, most would stay
    // 0 and the limit below would hold without testing anything.
    EXPECT_GT(most, 0);
    // Keeping every nonce of the loop would take 7200 * 8 = 57600 bytes, so the limit tells
    // forgetting from hoarding as long as the window is well under two hours.
    EXPECT_LE(most, (Window + 2 * 60) * 8) << "the nonces of a window and two minutes, 8 bytes each";
    EXPECT_FALSE(sessions.RememberTimedNonce(Nonce(Seconds - 1), Start, Start)) << "the newest are kept";
    EXPECT_TRUE(sessions.RememberTimedNonce("older", Start, Start)) << "those of the older form are gone";
}

// A session's newest request is known without a look in the database, and a request whose writes were undone is taken
// on its retry as if it had never come, before and after a restart.
TEST(Sessions, AnUndoneRequestKeepsNeitherItsNonceNorItsReply) {
    const Files::TemporaryFolder folder;
    const auto file = folder / "server.sqlite";
    const auto hash = [](std::string_view nonce) { return Sessions::NonceHash(nonce); };
    {
        Database database(file);
        Sessions sessions(database);
        const Server::Session session = *sessions.Find(sessions.Open(1, 100));
        {
            Transaction kept(database);
            EXPECT_TRUE(sessions.RememberGameNonce(session, 1, hash("a")));
            sessions.StoreReply(session, 1, "first");
            kept.Commit();
        }
        {
            // Never committed, so leaving the block rolls back both the nonce and the reply of
            // request 2.
            const Transaction undone(database);
            EXPECT_TRUE(sessions.RememberGameNonce(session, 2, hash("b")));
            sessions.StoreReply(session, 2, "undone");
        }
        // The same Sessions object goes on after the rollback, so anything it remembers in memory
        // about request 2 must have been dropped along with the rows.
        Transaction transaction(database);
        EXPECT_EQ(sessions.StoredReply(session, 1), "first");
        EXPECT_EQ(sessions.StoredReply(session, 2), std::nullopt);
        EXPECT_TRUE(sessions.RememberGameNonce(session, 2, hash("b"))) << "nothing of its first attempt was kept";
        EXPECT_FALSE(sessions.RememberGameNonce(session, 2, hash("b")));
        EXPECT_FALSE(sessions.RememberGameNonce(session, 1, hash("a")));
        EXPECT_TRUE(sessions.RememberGameNonce(session, 1, hash("c"))) << "a retry with a new nonce";
        transaction.Commit();
    }
    Database database(file);
    Sessions sessions(database);
    // Built by hand, because the token was not kept: the first session opened in a new file has
    // the id 1.
    const Server::Session session{.id = 1, .userId = 1};
    Transaction transaction(database);
    EXPECT_EQ(sessions.StoredReply(session, 1), "first");
    // The retry of request 2 remembered its nonce but stored no reply, so there is none to find
    // even though the nonce is refused below.
    EXPECT_EQ(sessions.StoredReply(session, 2), std::nullopt);
    for (const auto& [sequenceId, nonce] : {std::pair(1, "c"), std::pair(2, "b")}) {
        EXPECT_FALSE(sessions.RememberGameNonce(session, sequenceId, hash(nonce))) << "after a restart";
    }
    // "b" was used for request 2, yet request 3 may use it: a nonce counts together with its
    // sequence id, not for the session as a whole.
    EXPECT_TRUE(sessions.RememberGameNonce(session, 3, hash("b")));
}

// A database of the form before, with a row for each reply and for each nonce, keeps the replies and refuses the nonces
// that it had, and the windows hold.
TEST(Sessions, TheRepliesAndNoncesOfADatabaseOfTheFormBeforeAreKept) {
    const Files::TemporaryFolder folder;
    Database database(folder / "server.sqlite");
    const auto hash = [](std::string_view nonce) { return Server::SqlValue::Bytes(Sessions::NonceHash(nonce)); };
    // The older tables are made and filled before the Sessions object exists, as its constructor
    // is what meets the old form. Sequence 10 gets two nonces below, since one request may have
    // been retried with a new one.
    database.RunScript(R"(
        CREATE TABLE sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, token_hash TEXT NOT NULL UNIQUE,
            user_id INTEGER NOT NULL, last_active INTEGER NOT NULL);
        INSERT INTO sessions VALUES (1, 'hash', 1, 100);
        CREATE TABLE replies (id INTEGER PRIMARY KEY, session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            sequence_id INTEGER NOT NULL, body TEXT NOT NULL, UNIQUE (session, sequence_id));
        INSERT INTO replies (session, sequence_id, body) VALUES (1, 10, 'ten'), (1, 20, 'twenty');
        CREATE TABLE session_nonces (session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            sequence_id INTEGER NOT NULL, hash BLOB NOT NULL, PRIMARY KEY (session, sequence_id, hash)) WITHOUT ROWID;
    )");
    for (const auto& [sequenceId, nonce] : {std::pair(10, "a"), std::pair(10, "b"), std::pair(1030, "c")}) {
        database.Execute("INSERT INTO session_nonces VALUES (1, ?, ?)", {sequenceId, hash(nonce)});
    }
    Sessions sessions(database);
    const Server::Session session{.id = 1, .userId = 1};
    const auto remember = [&](std::int64_t sequenceId, const char* nonce) {
        return sessions.RememberGameNonce(session, sequenceId, Sessions::NonceHash(nonce));
    };
    for (const auto& [sequenceId, nonce] : {std::pair(10, "a"), std::pair(10, "b"), std::pair(1030, "c")}) {
        EXPECT_FALSE(remember(sequenceId, nonce)) << sequenceId << nonce;
    }
    EXPECT_TRUE(remember(10, "d")) << "a retry with a new nonce, within the window";
    EXPECT_FALSE(remember(10, "d"));
    // The newest sequence is 1030. Number 10 lies 1020 behind it and is still taken, while 6 lies
    // 1024 behind and is refused although it was never seen.
    EXPECT_FALSE(remember(6, "e")) << "out of the window";
    EXPECT_TRUE(remember(1000, "f")) << "one not sent before, within the window";
    // 1034 becomes the newest and is 1024 ahead of 10, which puts 10 where 6 was before. 1000 is
    // only 34 behind, so its nonce must survive the step.
    EXPECT_TRUE(remember(1034, "g")) << "takes the place of 10, which falls out of the window";
    EXPECT_FALSE(remember(10, "h"));
    EXPECT_FALSE(remember(1000, "f"));

    EXPECT_EQ(sessions.StoredReply(session, 10), "ten");
    EXPECT_EQ(sessions.StoredReply(session, 20), "twenty");
    // The last check of this group finds "30" at 1100 + RepliesPerSession - 2, so a session keeps
    // 32 replies. The loop adds 31 to the two converted ones, which makes 33, one too many, and
    // only number 10 has to go.
    for (int change = 0; change < Sessions::RepliesPerSession - 1; ++change) {
        sessions.StoreReply(session, 1100 + change, std::to_string(change));
    }
    EXPECT_EQ(sessions.StoredReply(session, 10), std::nullopt) << "the oldest made way for the newest";
    EXPECT_EQ(sessions.StoredReply(session, 20), "twenty");
    EXPECT_EQ(sessions.StoredReply(session, 1100), "0");
    EXPECT_EQ(sessions.StoredReply(session, 1100 + Sessions::RepliesPerSession - 2), "30");
    {
        // After a restart, the next reply still takes the oldest's place.
        Sessions restarted(database);
        restarted.StoreReply(session, 2000, "after");
        EXPECT_EQ(restarted.StoredReply(session, 20), std::nullopt);
        EXPECT_EQ(restarted.StoredReply(session, 1100), "0");
        EXPECT_EQ(restarted.StoredReply(session, 2000), "after");
        restarted.StoreReply(session, 2001, "then");
        EXPECT_EQ(restarted.StoredReply(session, 1100), std::nullopt) << "and then the next oldest's";
        EXPECT_EQ(restarted.StoredReply(session, 1101), "1");
    }

    // The statement names only the session's row, so its nonces and replies must be removed by the
    // tables' own rules. Converting the old form must not lose that tie.
    EXPECT_EQ(database.Execute("DELETE FROM sessions WHERE id = 1"), 1);
    EXPECT_EQ(database.QueryOne("SELECT (SELECT count(*) FROM session_nonces) + (SELECT count(*) FROM replies)")
                  ->front()
                  .Long(),
              0)
        << "they go with it";
}

TEST(Sessions, APlayersNewestEightSessionsAreKeptAndAnotherPlayersAreLeftAlone) {
    const Files::TemporaryFolder folder;
    Database database(folder / "server.sqlite");
    Sessions sessions(database);
    // Opened before all the others, so a limit counted over every player would end this session
    // first.
    const std::string other = sessions.Open(2, 100);
    std::vector<std::string> opened;
    for (int login = 0; login < 8; ++login) opened.push_back(sessions.Open(1, 100 + login));
    for (const std::string& session : opened) EXPECT_TRUE(sessions.Find(session)) << "the eighth still keeps them all";

    // The eight sessions date from 100 to 107 and this one from 200, so the one opened at 100 is
    // the oldest and has to go.
    opened.push_back(sessions.Open(1, 200));
    EXPECT_FALSE(sessions.Find(opened.front())) << "the ninth ends the oldest";
    for (std::size_t login = 1; login < opened.size(); ++login) {
        // Asserted before the next line dereferences the result, which is empty for a session that
        // has ended.
        ASSERT_TRUE(sessions.Find(opened[login])) << login;
        EXPECT_EQ(sessions.Find(opened[login])->userId, 1);
    }
    EXPECT_TRUE(sessions.Find(other));
}

}  // namespace
