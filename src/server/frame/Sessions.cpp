#include "server/frame/Sessions.h"

#include "engine/base/Crypto.h"
#include "server/frame/Database.h"

#include <algorithm>

namespace Server {

namespace {

constexpr int SessionsPerUser = 8;
// Of the nonce's SHA-256, the same size whatever a client sends. A replay brings the very same nonce; an honest nonce
// is refused by chance only when its hash is one of those kept, which takes some 10^19 of them.
constexpr std::size_t NonceHashBytes = 8;
// The hashes of one row of `nonce_blocks`, which fills a page of the database with them. A row of its own for each
// would take six times the room.
constexpr std::int64_t NoncesPerBlock = 500;
// Before they join the sorted ones: the merge then costs a few nanoseconds a nonce.
constexpr std::size_t MostNewNonces = 1 << 16;

}  // namespace

std::string NewToken() {
    return Crypto::ToHex(Crypto::RandomBytes(32));
}

std::string HashToken(std::string_view token) {
    return Crypto::ToHex(Crypto::Sha256(token));
}

Sessions::Sessions(Database& database) : m_database(database) {
    m_database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS sessions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            token_hash TEXT NOT NULL UNIQUE,
            user_id INTEGER NOT NULL,
            last_active INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id);
        CREATE TABLE IF NOT EXISTS replies (
            id INTEGER PRIMARY KEY,
            session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            sequence_id INTEGER NOT NULL,
            body TEXT NOT NULL,
            UNIQUE (session, sequence_id));
        CREATE TABLE IF NOT EXISTS nonce_blocks (block INTEGER PRIMARY KEY, hashes BLOB NOT NULL);
        CREATE TABLE IF NOT EXISTS session_nonces (
            session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            sequence_id INTEGER NOT NULL,
            hash BLOB NOT NULL,
            PRIMARY KEY (session, sequence_id, hash)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS session_backend_nonces (
            session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            hash BLOB NOT NULL,
            PRIMARY KEY (session, hash)) WITHOUT ROWID;
    )");
    LoadNonces();
}

void Sessions::LoadNonces() {
    // Older databases kept longer hashes, in hexadecimal, one a row: in an index of their own, and then in the order
    // they came. Those of the newest form begin alike.
    for (const Sql older : {Sql("SELECT hash FROM nonces"), Sql("SELECT hash FROM used_nonces")}) {
        const std::string_view table =
            std::string_view(older.text).substr(std::string_view("SELECT hash FROM ").size());
        if (!m_database.QueryOne("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {table})) continue;
        for (const SqlRow& row : m_database.Query(older)) {
            const std::optional<std::string> hash = Crypto::FromHex(row.front().Text());
            if (hash && hash->size() >= NonceHashBytes) Keep(hash->substr(0, NonceHashBytes));
        }
    }
    m_database.RunScript("DROP TABLE IF EXISTS nonces; DROP TABLE IF EXISTS used_nonces;");
    // The blocks now hold those too.
    m_newNonces.clear();
    m_keptNonces = 0;

    for (const SqlRow& row : m_database.Query("SELECT hashes FROM nonce_blocks ORDER BY block")) {
        const std::string& hashes = row.front().Text();
        for (std::size_t at = 0; at + NonceHashBytes <= hashes.size(); at += NonceHashBytes) {
            NonceKey& key = m_sortedNonces.emplace_back();
            std::memcpy(&key, hashes.data() + at, NonceHashBytes);
        }
        m_keptNonces += static_cast<std::int64_t>(hashes.size() / NonceHashBytes);
    }
    std::ranges::sort(m_sortedNonces);
}

void Sessions::Keep(std::string_view hash) {
    // Kept by the request's transaction. Should that be undone, the nonce is still refused until the server restarts,
    // which is stricter than need be.
    m_database.Execute(
        "INSERT INTO nonce_blocks (block, hashes) VALUES (?, ?) "
        "ON CONFLICT DO UPDATE SET hashes = CAST(hashes || excluded.hashes AS BLOB)",
        {m_keptNonces / NoncesPerBlock, SqlValue::Bytes(std::string(hash))});
    ++m_keptNonces;
    NonceKey key = 0;
    std::memcpy(&key, hash.data(), std::min(hash.size(), sizeof(key)));
    m_newNonces.insert(key);
}

std::string Sessions::Open(int userId, std::int64_t now) {
    std::string sessionId = NewToken();
    m_database.Execute("INSERT INTO sessions (token_hash, user_id, last_active) VALUES (?, ?, ?)",
                       {HashToken(sessionId), userId, now});
    m_database.Execute(
        "DELETE FROM sessions WHERE id IN "
        "(SELECT id FROM sessions WHERE user_id = ? ORDER BY id DESC LIMIT -1 OFFSET ?)",
        {userId, SessionsPerUser});
    return sessionId;
}

std::optional<Session> Sessions::Find(std::string_view sessionId) {
    return FindHashed(HashToken(sessionId));
}

std::optional<Session> Sessions::FindHashed(std::string_view sessionHash) {
    return FindHashedIn(m_database, sessionHash);
}

std::optional<Session> Sessions::FindHashedIn(Database& database, std::string_view sessionHash) {
    const auto row =
        database.QueryOne("SELECT id, user_id, last_active FROM sessions WHERE token_hash = ?", {sessionHash});
    if (!row) {
        return std::nullopt;
    }
    return Session{.id = row->at(0).Long(), .userId = row->at(1).Int(), .lastActive = row->at(2).Long()};
}

void Sessions::MarkActive(const Session& session, std::int64_t now) {
    // Idleness is counted to the minute: a write for each request would be a write for nothing.
    constexpr std::int64_t Precision = 60;
    if (now >= session.lastActive && now - session.lastActive < Precision) return;
    m_database.Execute("UPDATE sessions SET last_active = ? WHERE id = ?", {now, session.id});
}

std::optional<std::string> Sessions::StoredReply(const Session& session, std::int64_t sequenceId) {
    const auto row =
        m_database.QueryOne("SELECT body FROM replies WHERE session = ? AND sequence_id = ?", {session.id, sequenceId});
    return row ? std::optional(row->front().Text()) : std::nullopt;
}

void Sessions::StoreReply(const Session& session, std::int64_t sequenceId, std::string_view body) {
    m_database.Execute("INSERT INTO replies (session, sequence_id, body) VALUES (?, ?, ?)",
                       {session.id, sequenceId, body});
    m_database.Execute(
        "DELETE FROM replies WHERE session = ?1 AND sequence_id <= "
        "(SELECT sequence_id FROM replies WHERE session = ?1 ORDER BY sequence_id DESC LIMIT 1 OFFSET ?2)",
        {session.id, RepliesPerSession});
}

bool Sessions::RememberGameNonce(const Session& session, std::int64_t sequenceId, std::string_view nonceHash) {
    const SqlValue newest =
        m_database.QueryOne("SELECT MAX(sequence_id) FROM session_nonces WHERE session = ?", {session.id})->front();
    if (!newest.IsNull() && sequenceId <= newest.Long() - NonceWindow) return false;
    const SqlValue hash = SqlValue::Bytes(std::string(nonceHash));
    const auto attempts = m_database.QueryOne(
        "SELECT COUNT(*), COUNT(*) FILTER (WHERE hash = ?3) FROM session_nonces WHERE session = ?1 AND sequence_id = "
        "?2",
        {session.id, sequenceId, hash});
    if (attempts->at(1).Long() > 0 || attempts->at(0).Long() >= AttemptsPerRequest) return false;
    // Kept by the request's transaction, like the reply.
    m_database.Execute("INSERT INTO session_nonces (session, sequence_id, hash) VALUES (?, ?, ?)",
                       {session.id, sequenceId, hash});
    if (newest.IsNull() || sequenceId > newest.Long()) {
        m_database.Execute("DELETE FROM session_nonces WHERE session = ? AND sequence_id <= ?",
                           {session.id, sequenceId - NonceWindow});
    }
    return true;
}

bool Sessions::RememberNonce(std::string_view nonce) {
    return RememberNonceHash(NonceHash(nonce));
}

bool Sessions::RememberSessionNonce(const Session& session, std::string_view nonce) {
    // Kept by the request's transaction, like the others.
    return m_database.Execute("INSERT INTO session_backend_nonces (session, hash) VALUES (?, ?) ON CONFLICT DO NOTHING",
                              {session.id, SqlValue::Bytes(NonceHash(nonce))}) > 0;
}

bool Sessions::RememberNonceHash(std::string_view hash) {
    NonceKey key = 0;
    std::memcpy(&key, hash.data(), std::min(hash.size(), sizeof(key)));
    if (std::ranges::binary_search(m_sortedNonces, key) || m_newNonces.contains(key)) return false;
    Keep(hash);
    if (m_newNonces.size() >= MostNewNonces) {
        const auto middle = m_sortedNonces.insert(m_sortedNonces.end(), m_newNonces.begin(), m_newNonces.end());
        std::sort(middle, m_sortedNonces.end());
        std::inplace_merge(m_sortedNonces.begin(), middle, m_sortedNonces.end());
        m_newNonces.clear();
    }
    return true;
}

std::string Sessions::NonceHash(std::string_view nonce) {
    return Crypto::Sha256(nonce).substr(0, NonceHashBytes);
}

}  // namespace Server
