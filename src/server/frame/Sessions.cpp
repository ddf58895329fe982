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
constexpr std::int64_t SecondsPerMinute = 60;

}  // namespace

std::string NewToken() {
    return Crypto::ToHex(Crypto::RandomBytes(32));
}

std::string HashToken(std::string_view token) {
    return Crypto::ToHex(Crypto::Sha256(token));
}

namespace {

// Whether a table of the form before, which kept a row for each reply or nonce, has still to be given its slots: then
// it is renamed, for its rows to be copied from.
bool OfTheFormBefore(Database& database, std::string_view table) {
    return database
        .QueryOne("SELECT count(*) > 0 AND count(*) FILTER (WHERE name = 'slot') = 0 FROM pragma_table_info(?)",
                  {table})
        ->front()
        .Bool();
}

}  // namespace

Sessions::Sessions(Database& database) : m_database(database) {
    const bool olderReplies = OfTheFormBefore(m_database, "replies");
    if (olderReplies) m_database.RunScript("ALTER TABLE replies RENAME TO replies_before");
    const bool olderNonces = OfTheFormBefore(m_database, "session_nonces");
    if (olderNonces) m_database.RunScript("ALTER TABLE session_nonces RENAME TO session_nonces_before");
    // A session's replies and nonces have a row for each place of its window, which a newer one writes over: one row
    // written in place, where a row added and the oldest deleted each took a page of their own, and an index more.
    // The session's oldest reply makes way for its next; a nonce, for the request of its place 1,024 later. The row of
    // a request's nonces holds the hashes of its attempts.
    m_database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS sessions (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            token_hash TEXT NOT NULL UNIQUE,
            user_id INTEGER NOT NULL,
            last_active INTEGER NOT NULL);
        CREATE INDEX IF NOT EXISTS sessions_by_user ON sessions (user_id);
        CREATE TABLE IF NOT EXISTS replies (
            session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            slot INTEGER NOT NULL,
            sequence_id INTEGER NOT NULL,
            body TEXT NOT NULL,
            PRIMARY KEY (session, slot)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS timed_nonces (minute INTEGER PRIMARY KEY, hashes BLOB NOT NULL);
        CREATE TABLE IF NOT EXISTS session_nonces (
            session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            slot INTEGER NOT NULL,
            sequence_id INTEGER NOT NULL,
            hashes BLOB NOT NULL,
            PRIMARY KEY (session, slot)) WITHOUT ROWID;
        CREATE TABLE IF NOT EXISTS session_backend_nonces (
            session INTEGER NOT NULL REFERENCES sessions ON DELETE CASCADE,
            hash BLOB NOT NULL,
            PRIMARY KEY (session, hash)) WITHOUT ROWID;
    )");
    // Of the tables before, only the rows of their sessions' windows were kept.
    if (olderReplies) {
        m_database.Execute(
            "INSERT INTO replies (session, slot, sequence_id, body) SELECT session, newer - 1, sequence_id, body FROM "
            "(SELECT *, row_number() OVER (PARTITION BY session ORDER BY sequence_id DESC) AS newer "
            "FROM replies_before) WHERE newer <= ?",
            {RepliesPerSession});
        m_database.RunScript("DROP TABLE replies_before");
    }
    if (olderNonces) {
        m_database.Execute(
            "INSERT INTO session_nonces (session, slot, sequence_id, hashes) "
            "SELECT session, sequence_id % ?, sequence_id, CAST(group_concat(hash, '') AS BLOB) "
            "FROM session_nonces_before GROUP BY session, sequence_id",
            {NonceWindow});
        m_database.RunScript("DROP TABLE session_nonces_before");
    }
    LoadNonces();
}

void Sessions::LoadNonces() {
    // Older databases kept, in these, the nonces of requests that signed no time; such a request is now refused by
    // its lack of one.
    m_database.RunScript(
        "DROP TABLE IF EXISTS nonces; DROP TABLE IF EXISTS used_nonces; DROP TABLE IF EXISTS nonce_blocks;");
    for (const SqlRow& row : m_database.Query("SELECT minute, hashes FROM timed_nonces")) {
        const std::string& hashes = row.at(1).Text();
        std::vector<NonceKey>& keys = m_noncesByMinute[row.at(0).Long()];
        for (std::size_t at = 0; at + NonceHashBytes <= hashes.size(); at += NonceHashBytes) {
            NonceKey& key = keys.emplace_back();
            std::memcpy(&key, hashes.data() + at, NonceHashBytes);
            m_nonces.insert(key);
        }
    }
}

void Sessions::ForgetNonces(std::int64_t now) {
    const std::int64_t minute = now / SecondsPerMinute;
    if (m_noncesByMinute.empty() || m_noncesByMinute.begin()->first >= minute) return;
    const auto end = m_noncesByMinute.lower_bound(minute);
    for (auto passed = m_noncesByMinute.begin(); passed != end; ++passed) {
        for (const NonceKey key : passed->second) m_nonces.erase(key);
    }
    m_noncesByMinute.erase(m_noncesByMinute.begin(), end);
    m_database.Execute("DELETE FROM timed_nonces WHERE minute < ?", {minute});
}

std::string Sessions::Open(int userId, std::int64_t now) {
    std::string sessionId = NewToken();
    m_database.Execute("INSERT INTO sessions (token_hash, user_id, last_active) VALUES (?, ?, ?)",
                       {HashToken(sessionId), userId, now});
    const auto ended = m_database.Query(
        "DELETE FROM sessions WHERE id IN "
        "(SELECT id FROM sessions WHERE user_id = ? ORDER BY id DESC LIMIT -1 OFFSET ?) RETURNING id",
        {userId, SessionsPerUser});
    for (const SqlRow& row : ended) m_newest.erase(row.at(0).Long());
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

Sessions::Newest& Sessions::NewestOf(const Session& session) {
    const auto [found, added] = m_newest.try_emplace(session.id);
    if (added) {
        Newest& newest = found->second;
        const auto row =
            m_database.QueryOne("SELECT MAX(sequence_id) FROM session_nonces WHERE session = ?", {session.id});
        newest.nonce = row->at(0).IsNull() ? -1 : row->at(0).Long();
        newest.replies.fill(-1);
        for (const SqlRow& place :
             m_database.Query("SELECT slot, sequence_id FROM replies WHERE session = ?", {session.id})) {
            const std::int64_t slot = place.at(0).Long(), sequenceId = place.at(1).Long();
            if (slot >= 0 && slot < RepliesPerSession) newest.replies.at(static_cast<std::size_t>(slot)) = sequenceId;
            newest.reply = std::max(newest.reply, sequenceId);
        }
    }
    return found->second;
}

std::optional<std::string> Sessions::StoredReply(const Session& session, std::int64_t sequenceId) {
    if (sequenceId > NewestOf(session).reply) return std::nullopt;
    const auto row =
        m_database.QueryOne("SELECT body FROM replies WHERE session = ? AND sequence_id = ?", {session.id, sequenceId});
    return row ? std::optional(row->front().Text()) : std::nullopt;
}

void Sessions::StoreReply(const Session& session, std::int64_t sequenceId, std::string_view body) {
    // In the session's next place until it has them all, and then in its oldest reply's.
    Newest& newest = NewestOf(session);
    const auto place = std::ranges::min_element(newest.replies);
    m_database.Execute(
        "INSERT INTO replies (session, slot, sequence_id, body) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT DO UPDATE SET sequence_id = excluded.sequence_id, body = excluded.body",
        {session.id, static_cast<std::int64_t>(place - newest.replies.begin()), sequenceId, body});
    *place = sequenceId;
    newest.reply = std::max(newest.reply, sequenceId);
}

bool Sessions::RememberGameNonce(const Session& session, std::int64_t sequenceId, std::string_view nonceHash) {
    const SqlValue hash = SqlValue::Bytes(std::string(nonceHash));
    const std::int64_t slot = sequenceId % NonceWindow;
    Newest& known = NewestOf(session);
    // A request newer than every one of its session that kept a nonce is on its first attempt, as nearly all are, and
    // takes its slot from the request that has just fallen out of the window.
    if (sequenceId <= known.nonce) {
        // The session's newest request, and this one's attempts so far, in one look.
        const auto seen = m_database.QueryOne(
            "SELECT (SELECT MAX(sequence_id) FROM session_nonces WHERE session = ?1), "
            "(SELECT hashes FROM session_nonces WHERE session = ?1 AND slot = ?2 AND sequence_id = ?3)",
            {session.id, slot, sequenceId});
        const SqlValue& kept = seen->at(0);
        if (!kept.IsNull() && sequenceId <= kept.Long() - NonceWindow) return false;
        if (!seen->at(1).IsNull()) {
            const std::string& hashes = seen->at(1).Text();
            if (std::ssize(hashes) >= AttemptsPerRequest * static_cast<std::int64_t>(NonceHashBytes)) return false;
            for (std::size_t at = 0; at + NonceHashBytes <= hashes.size(); at += NonceHashBytes) {
                if (hashes.compare(at, NonceHashBytes, nonceHash) == 0) return false;
            }
            // Kept by the request's transaction, like the reply.
            m_database.Execute(
                "UPDATE session_nonces SET hashes = CAST(hashes || ?3 AS BLOB) WHERE session = ?1 AND slot = ?2",
                {session.id, slot, hash});
            return true;
        }
        // The first attempt of a request within the window: its slot holds an older one, which has fallen out of it.
    }
    m_database.Execute(
        "INSERT INTO session_nonces (session, slot, sequence_id, hashes) VALUES (?1, ?2, ?3, ?4) "
        "ON CONFLICT DO UPDATE SET sequence_id = excluded.sequence_id, hashes = excluded.hashes",
        {session.id, slot, sequenceId, hash});
    known.nonce = std::max(known.nonce, sequenceId);
    return true;
}

bool Sessions::RememberTimedNonce(std::string_view nonce, std::int64_t sentAt, std::int64_t now) {
    ForgetNonces(now);
    const std::string hash = NonceHash(nonce);
    NonceKey key = 0;
    std::memcpy(&key, hash.data(), sizeof(key));
    if (!m_nonces.insert(key).second) return false;
    // Until its request would be refused by its time, to the minute after.
    const std::int64_t minute = (sentAt + ClockWindow) / SecondsPerMinute;
    m_noncesByMinute[minute].push_back(key);
    // Kept by the request's transaction. Should that be undone, the nonce is still refused until the server restarts,
    // which is stricter than need be.
    m_database.Execute(
        "INSERT INTO timed_nonces (minute, hashes) VALUES (?, ?) "
        "ON CONFLICT DO UPDATE SET hashes = CAST(hashes || excluded.hashes AS BLOB)",
        {minute, SqlValue::Bytes(hash)});
    return true;
}

bool Sessions::RememberSessionNonce(const Session& session, std::string_view nonce) {
    // Kept by the request's transaction, like the others.
    return m_database.Execute("INSERT INTO session_backend_nonces (session, hash) VALUES (?, ?) ON CONFLICT DO NOTHING",
                              {session.id, SqlValue::Bytes(NonceHash(nonce))}) > 0;
}

std::string Sessions::NonceHash(std::string_view nonce) {
    return Crypto::Sha256(nonce).substr(0, NonceHashBytes);
}

}  // namespace Server
