#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "server/frame/Database.h"
#include "server/frame/Sessions.h"

namespace {

using Server::Database;
using Server::Sessions;
using Server::Transaction;

// Enough that the newest nonces join the sorted ones twice.
constexpr int ManyNonces = 150'000;

std::string Nonce(int index) {
    return "nonce-" + std::to_string(index);
}

TEST(Sessions, ANonceIsRefusedAgainAfterManyOthersAfterARestartAndFromAnOlderDatabase) {
    const Files::TemporaryFolder folder;
    const auto file = folder / "server.sqlite";
    {
        // A database from before nonces were written in the order they came, with one of them.
        Database database(file);
        database.RunScript("CREATE TABLE nonces (hash TEXT PRIMARY KEY) WITHOUT ROWID");
        database.Execute("INSERT INTO nonces (hash) VALUES (?)", {Crypto::ToHex(Sessions::NonceHash("older"))});

        Sessions sessions(database);
        EXPECT_FALSE(sessions.RememberNonce("older"));
        Transaction transaction(database);
        for (int index = 0; index < ManyNonces; ++index) ASSERT_TRUE(sessions.RememberNonce(Nonce(index)));
        for (const int index : {0, ManyNonces / 2, ManyNonces - 1}) EXPECT_FALSE(sessions.RememberNonce(Nonce(index)));
        transaction.Commit();
    }
    Database database(file);
    Sessions sessions(database);
    EXPECT_FALSE(database.QueryOne("SELECT 1 FROM sqlite_master WHERE name = 'nonces'"));
    for (const std::string& nonce : {std::string("older"), Nonce(0), Nonce(ManyNonces - 1)}) {
        EXPECT_FALSE(sessions.RememberNonce(nonce)) << nonce;
    }
    EXPECT_TRUE(sessions.RememberNonce("newer"));
    // Packed, a nonce takes the database little more than its hash.
    const std::int64_t bytes =
        database.QueryOne("PRAGMA page_count")->front().Long() * database.QueryOne("PRAGMA page_size")->front().Long();
    EXPECT_LT(bytes, ManyNonces * 12);
}

TEST(Sessions, APlayersNewestEightSessionsAreKeptAndAnotherPlayersAreLeftAlone) {
    const Files::TemporaryFolder folder;
    Database database(folder / "server.sqlite");
    Sessions sessions(database);
    const std::string other = sessions.Open(2, 100);
    std::vector<std::string> opened;
    for (int login = 0; login < 8; ++login) opened.push_back(sessions.Open(1, 100 + login));
    for (const std::string& session : opened) EXPECT_TRUE(sessions.Find(session)) << "the eighth still keeps them all";

    opened.push_back(sessions.Open(1, 200));
    EXPECT_FALSE(sessions.Find(opened.front())) << "the ninth ends the oldest";
    for (std::size_t login = 1; login < opened.size(); ++login) {
        ASSERT_TRUE(sessions.Find(opened[login])) << login;
        EXPECT_EQ(sessions.Find(opened[login])->userId, 1);
    }
    EXPECT_TRUE(sessions.Find(other));
}

}  // namespace
