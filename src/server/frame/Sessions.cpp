#include "server/frame/Sessions.h"

#include "engine/base/Crypto.h"
#include "server/frame/Database.h"

namespace Server {

namespace {

constexpr int SessionsPerUser = 8;
// Of the nonce's SHA-256: enough that no two differ by chance, and the same size whatever a client sends.
constexpr std::size_t NonceHashBytes = 16;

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
        CREATE TABLE IF NOT EXISTS nonces (hash TEXT PRIMARY KEY) WITHOUT ROWID;
    )");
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
    const auto row =
        m_database.QueryOne("SELECT id, user_id, last_active FROM sessions WHERE token_hash = ?", {sessionHash});
    if (!row) {
        return std::nullopt;
    }
    return Session{.id = row->at(0).Long(), .userId = row->at(1).Int(), .lastActive = row->at(2).Long()};
}

void Sessions::MarkActive(const Session& session, std::int64_t now) {
    // Idleness is counted in hours: a write for each request would be a write for nothing.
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
}

bool Sessions::RememberNonce(std::string_view nonce) {
    return RememberNonceHash(NonceHash(nonce));
}

bool Sessions::RememberNonceHash(std::string_view hash) {
    return m_database.Execute("INSERT OR IGNORE INTO nonces (hash) VALUES (?)", {hash}) == 1;
}

std::string Sessions::NonceHash(std::string_view nonce) {
    return Crypto::ToHex(Crypto::Sha256(nonce).substr(0, NonceHashBytes));
}

}  // namespace Server
