#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Server {

class Database;

struct Session {
    std::int64_t id = 0;
    int userId = 0;
    /// Seconds since 1970, of its last game-server request or its creation.
    std::int64_t lastActive = 0;
};

/// A fresh secret for a login token or a session id.
std::string NewToken();
/// The form in which a token is stored, so that the database file opens no account.
std::string HashToken(std::string_view token);

/// The logins that the back end opens and both servers accept, with the replies that each has been given and the nonces
/// that have been used. They are stored, so they outlive a restart.
class Sessions {
public:
    explicit Sessions(Database& database);

    /// Returns the new session's id as the client will send it. A player's oldest sessions end to make room.
    std::string Open(int userId, std::int64_t now);
    std::optional<Session> Find(std::string_view sessionId);
    /// By the id's `HashToken`.
    std::optional<Session> FindHashed(std::string_view sessionHash);
    /// As `FindHashed`, on another connection to the same file.
    static std::optional<Session> FindHashedIn(Database& database, std::string_view sessionHash);
    /// To the minute.
    void MarkActive(const Session& session, std::int64_t now);

    /// What this request was answered before, if it has been.
    std::optional<std::string> StoredReply(const Session& session, std::int64_t sequenceId);
    /// Kept while it is one of the session's newest `RepliesPerSession`. The client repeats a request until it gets a
    /// reply, and numbers its requests in the order it makes them; it has only a few in flight at once, so a request
    /// that many changes have followed has long been answered.
    void StoreReply(const Session& session, std::int64_t sequenceId, std::string_view body);
    static constexpr int RepliesPerSession = 32;

    /// False when this session has been sent this nonce for this request before, or when the request is too old to
    /// tell: the game signs the session and the sequence id with the nonce, so a captured request can only be sent
    /// again as it was, and only the nonces of a session's newest `NonceWindow` sequence ids need be kept. The client
    /// numbers its requests in order and repeats each only until it is answered.
    bool RememberGameNonce(const Session& session, std::int64_t sequenceId, std::string_view nonceHash);
    static constexpr std::int64_t NonceWindow = 1024;
    /// Of one request: more than the client ever makes, so that a session keeps a bounded number of nonces.
    static constexpr std::int64_t AttemptsPerRequest = 64;

    /// False when the back end has been sent this nonce before. A request without a session signs the time it was
    /// made at, `sentAt`, and is refused once that is more than `ClockWindow` from the server's, so its nonce is kept
    /// only until then. The window holds the client's error in the server's time, which it measures with a request
    /// that is answered within its time-out of a few seconds, a body's 20 s to arrive, and a phone clock's drift
    /// between two measurements: a few minutes is ample, and the nonces of ten minutes are few.
    bool RememberTimedNonce(std::string_view nonce, std::int64_t sentAt, std::int64_t now);
    static constexpr std::int64_t ClockWindow = 300;
    /// False when the back end has been sent this nonce with this session before. For a request that signs its
    /// session and is refused without it: its nonce goes with the session, when the player's newer ones replace it.
    bool RememberSessionNonce(const Session& session, std::string_view nonce);
    /// The form in which a nonce is kept: 8 bytes.
    static std::string NonceHash(std::string_view nonce);

private:
    /// The bytes of a nonce's hash.
    using NonceKey = std::uint64_t;
    struct NonceKeyHash {
        // The key is a digest already, whatever the client sent.
        std::size_t operator()(NonceKey key) const { return key; }
    };

    /// The newest sequence ids of a session that have kept a nonce and a reply, or -1: a request newer than both has
    /// neither, so its turn needs no look in the database for them. Only this object writes what they count, on the
    /// one thread that uses it; an undone write leaves them ahead of the database, which only costs that look.
    struct Newest {
        std::int64_t nonce = -1;
        std::int64_t reply = -1;
        /// The sequence id of the reply in each of the session's places, or -1 for a free one, so that a new reply
        /// finds the place it takes without reading every reply of the session. An undone write leaves a place
        /// counted newer than it is, so that its older reply stays a little longer.
        std::array<std::int64_t, RepliesPerSession> replies{};
    };
    Newest& NewestOf(const Session& session);

    void LoadNonces();
    /// Of those kept until a minute that has passed.
    void ForgetNonces(std::int64_t now);

    Database& m_database;
    // Every nonce is looked up here rather than in the database, where each minute's are packed in one row: an index
    // of them would take a page of its own for nearly every request.
    std::unordered_set<NonceKey, NonceKeyHash> m_nonces;
    /// By the minute until which they are kept.
    std::map<std::int64_t, std::vector<NonceKey>> m_noncesByMinute;
    /// By the session's id, of the sessions seen since the server started that have not ended.
    std::unordered_map<std::int64_t, Newest> m_newest;
};

}  // namespace Server
