#pragma once

#include "server/frame/Arguments.h"
#include "server/frame/Exchange.h"
#include "server/frame/Sessions.h"
#include "server/game/Refusal.h"

#include <optional>
#include <string>
#include "server/game/Router.h"

namespace Server {

struct Connection;
struct Options;

/// The game's side of the local server: checks each request's signature and session, and runs its operation exactly
/// once, however often the client sends it. The operations themselves are in services/.
class GameServer {
public:
    /// Every path of the game server begins with this, and so does the text that signs a GET or a DELETE.
    static constexpr std::string_view PathPrefix = "/vosk/";
    /// A session that has been idle for longer must log in again.
    static constexpr std::int64_t SessionIdleSeconds = 24 * 60 * 60;
    /// Below the prefix: the pictures that messages show.
    static constexpr std::string_view MediaPath = "media/";

    GameServer(Database& database, Sessions& sessions, const Connection& connection, const Options& options);

    /// What can be made of a request without the database: whether its signature holds, the hashes under which its
    /// session and nonce are kept, its arguments and its client's tables. Safe on any thread, so that the one that
    /// runs the requests has less to do.
    struct Screened {
        std::optional<Refusal> refusal;
        std::string sessionHash;
        std::string nonceHash;
        /// Read from the body or the query. What was wrong with them is told only once the request's turn has come,
        /// as its reply, so that a malformed request still uses its nonce up.
        Arguments arguments;
        std::optional<BadArgument> badArguments;
        /// Those of the client's version and A/B groups, or the refusal of a version that has none.
        const Tables* tables = nullptr;
        std::optional<Refusal> noTables;
        std::vector<std::string> abVersions;
        /// The reply that `Prepare` made.
        std::optional<RawReply> prepared;
    };
    Screened Screen(const RawRequest& request);

    /// Whether a request is one of the reads that cost the most and as a rule write nothing: a login, which brings
    /// every table and the player's whole state, and the photo feed.
    static bool MayPrepare(const RawRequest& request);
    /// Makes the reply to such a read on another connection to the database, which only reads, on any thread: the
    /// thread that runs the requests then only checks its session, sequence id and nonce, as for any request, and
    /// sends it. Nothing when the read would write after all or be refused: it is then run as any request is. Such a
    /// read, but for a first login, draws on a chance of its own (`ChanceOfRead`) wherever it is made, so that a login
    /// that only might have brought a visitor is made once, and a seeded server draws the same numbers whichever
    /// thread made its reads.
    std::optional<RawReply> Prepare(Database& database, const RawRequest& request, const Screened& screened,
                                    std::int64_t now);

    RawReply Answer(const RawRequest& request, std::int64_t now);
    /// Takes the reply that `Prepare` made out of `screened`.
    RawReply Answer(const RawRequest& request, Screened& screened, std::int64_t now);
    /// The back end's achievements when it is given none: one for the last node of each chapter.
    std::vector<std::string> SagaAchievements(std::string_view clientVersion);
    static RawReply ErrorReply(const Refusal& refusal, int status = 200, Json::Object reply = {});

private:
    static Json::Object ErrorMessage(const Refusal& refusal, Json::Object reply = {});

    void CheckSignature(const RawRequest& request) const;
    static bool IsPicture(const RawRequest& request);
    RawReply RunOnce(const RawRequest& request, Screened& screened, std::int64_t now);
    Json::Object Run(Database& database, Random& random, const Router::Match& match, const RawRequest& request,
                     const Session& session, const Screened& screened, Arguments arguments, std::int64_t now);
    static const Tables& TablesOf(const Screened& screened);
    /// The chance of a read that `MayPrepare` allows: it follows from the server's seed, the player and the request's
    /// sequence id alone, so that each thread that makes the read draws the same, and a repeat too.
    Random ChanceOfRead(const RawRequest& request, const Session& session) const;
    /// A stored reply as the request's repeat is sent it.
    RawReply Replayed(std::string stored, const Screened& screened);

    Database& m_database;
    Sessions& m_sessions;
    std::string m_signingKey;
    Router m_router;
    TableStore m_tables;
    Random m_random;
    /// What every `ChanceOfRead` is drawn from: the seed of a seeded server, else unknown to any client.
    std::uint64_t m_readSeed = 0;
    bool m_quietNewPlayers = false;
    bool m_debugTools = false;
};

}  // namespace Server
