#include "server/game/GameServer.h"

#include <limits>
#include <random>

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "server/LocalServer.h"
#include "server/frame/Connection.h"
#include "server/frame/WireJson.h"
#include "server/game/rules/DailyLogin.h"
#include "server/game/rules/EventPhotos.h"
#include "server/game/rules/Leaderboards.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/PhotoBoosts.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Schema.h"
#include "server/game/services/Services.h"
#include "server/shared/GameSignature.h"

namespace Server {

namespace {

bool HasBody(const RawRequest& request) {
    return request.method != "GET" && request.method != "DELETE";
}

Arguments ReadArguments(const RawRequest& request) {
    return HasBody(request) ? Arguments::FromJson(request.body) : Arguments::FromQuery(request.Query());
}

std::vector<std::string> ReadAbVersions(std::string_view header) {
    std::vector<std::string> versions;
    const Json list = ParseStrictly(header).value_or(Json());
    for (const Json& version : list.Elements()) {
        versions.push_back(version.StringOr());
    }
    return versions;
}

}  // namespace

GameServer::GameServer(Database& database, Sessions& sessions, const Connection& connection, const Options& options)
    : m_database(database),
      m_sessions(sessions),
      m_signingKey(connection.gameKey.SigningKey()),
      m_router(options.admin),
      m_tables(options.balancingFile.empty() ? Files::ContentFolder() / "server/balancing.json"
                                             : options.balancingFile),
      m_random(options.seed.value_or(std::random_device()())),
      m_readSeed(options.seed ? Random(*options.seed ^ 0x7265616473ull).Next()
                              : (std::uint64_t{std::random_device()()} << 32 | std::random_device()())),
      m_quietNewPlayers(options.quietNewPlayers),
      m_debugTools(options.admin) {
    CreatePlayerTables(database);
    Saga::CreateTables(database);
    CreateInboxTables(database);
    DailyLogin::CreateTables(database);
    PhotoBoosts::CreateTables(database);
    Leaderboards::CreateTables(database);
    Missions::CreateTables(database);
    EventPhotos::CreateTables(database);
    CreateSnapshotTables(database);
    AddBalancingService(m_router);
    AddBuyMissingCostsService(m_router);
    AddConversationsService(m_router);
    AddCatsService(m_router);
    AddDailyLoginService(m_router);
    AddDebugService(m_router);
    AddEnergyService(m_router);
    AddEventsService(m_router);
    AddGachaService(m_router);
    AddGuestCatsService(m_router);
    AddInboxService(m_router, connection.gameUrl + "/" + std::string(MediaPath));
    AddInventoryService(m_router);
    AddLimitedSlotsService(m_router);
    AddLeaderboardService(m_router);
    AddMissionsService(m_router);
    AddNufService(m_router);
    AddPhotoService(m_router);
    AddRoomService(m_router);
    AddSagaService(m_router);
    AddSanctuaryService(m_router);
    AddSnapshotService(m_router);
    AddStallsService(m_router);
    AddUpsellsService(m_router);
    AddUsersService(m_router);
    AddVideoRewardsService(m_router);
    AddWalletService(m_router);
}

std::vector<std::string> GameServer::SagaAchievements(std::string_view clientVersion) {
    return Saga::AchievementNames(m_tables.For(clientVersion, {}));
}

// Pictures are public, and fetched without a signature.
bool GameServer::IsPicture(const RawRequest& request) {
    return request.method == "GET" && request.Path().starts_with(std::string(PathPrefix) + std::string(MediaPath));
}

GameServer::Screened GameServer::Screen(const RawRequest& request) {
    Screened screened;
    if (IsPicture(request)) return screened;
    try {
        CheckSignature(request);
    } catch (const Refusal& refusal) {
        screened.refusal = refusal;
        return screened;
    }
    screened.sessionHash = HashToken(request.Header("session"));
    screened.nonceHash = Sessions::NonceHash(request.Header("nonce"));
    try {
        screened.arguments = ReadArguments(request);
    } catch (const BadArgument& error) {
        screened.badArguments = error;
    }
    screened.abVersions = ReadAbVersions(request.Header("versions"));
    try {
        screened.tables = &m_tables.For(request.Header("game-version"), screened.abVersions);
    } catch (const Refusal& refusal) {
        screened.noTables = refusal;
    }
    return screened;
}

const Tables& GameServer::TablesOf(const Screened& screened) {
    if (!screened.tables) throw screened.noTables.value();
    return *screened.tables;
}

RawReply GameServer::Answer(const RawRequest& request, std::int64_t now) {
    Screened screened = Screen(request);
    return Answer(request, screened, now);
}

RawReply GameServer::Answer(const RawRequest& request, Screened& screened, std::int64_t now) {
    if (IsPicture(request)) {
        std::string picture = NewsPicture(request.Path().substr(PathPrefix.size() + MediaPath.size()));
        if (picture.empty()) return {.status = 404, .body = "{}"};
        return {.body = std::move(picture), .contentType = "image/png"};
    }
    if (screened.refusal) return ErrorReply(*screened.refusal);
    try {
        return RunOnce(request, screened, now);
    } catch (const Refusal& refusal) {
        return ErrorReply(refusal);
    }
}

Json::Object GameServer::ErrorMessage(const Refusal& refusal, Json::Object reply) {
    reply.Set("error", static_cast<int>(refusal.code));
    reply.Set("message", refusal.what());
    return reply;
}

RawReply GameServer::ErrorReply(const Refusal& refusal, int status, Json::Object reply) {
    return {.status = status, .body = WriteForClient(ErrorMessage(refusal, std::move(reply)))};
}

void GameServer::CheckSignature(const RawRequest& request) const {
    const std::string_view signature = request.Header("rhash");
    const std::string_view nonce = request.Header("nonce");
    if (signature.empty()) {
        throw Refusal(GameError::MissingHash, "Missing signature");
    }
    if (nonce.empty()) {
        throw Refusal(GameError::MissingNonce, "Missing nonce");
    }
    const std::string signedText = GameSignedText(HasBody(request) ? request.body : request.target, nonce,
                                                  request.Header("session"), request.Header("sequence-id"));
    if (!Crypto::SecureEquals(signature, Crypto::ToHex(Crypto::HmacSha256(m_signingKey, signedText)))) {
        throw Refusal(GameError::InvalidHash, "Invalid signature");
    }
}

// The session and the sequence id are signed with the nonce, so a captured request can only be sent again as it was:
// under its own session and sequence id. An honest client sends every attempt with a new nonce and its first sequence
// id, and gets the stored reply; a nonce seen before on that request, or a request older than the session's window of
// nonces, is refused. The nonce is kept by the same transaction that makes the changes and stores the reply, so a crash
// keeps all or nothing, and a refusal after it keeps the nonce.
RawReply GameServer::RunOnce(const RawRequest& request, Screened& screened, std::int64_t now) {
    const std::optional<Session> session = m_sessions.FindHashed(screened.sessionHash);
    if (!session) {
        throw Refusal(GameError::ExpiredSession, "Unknown session");
    }
    const std::optional<std::int64_t> sequenceId = Strings::ParseLong(request.Header("sequence-id"));
    if (!sequenceId) {
        throw Refusal(GameError::BadRequest, "Missing sequence-id");
    }
    // The client counts its requests from 1 in a 32-bit number; the window of nonces is reckoned in these.
    if (*sequenceId < 0 || *sequenceId > std::numeric_limits<std::int32_t>::max()) {
        throw Refusal(GameError::BadRequest, "Not a sequence id");
    }
    if (std::optional<std::string> stored = m_sessions.StoredReply(*session, *sequenceId)) {
        return Replayed(std::move(*stored), screened);
    }

    Transaction transaction(m_database);
    if (!m_sessions.RememberGameNonce(*session, *sequenceId, screened.nonceHash)) {
        throw Refusal(GameError::MissingNonce, "This nonce has been used before, or the request is too old");
    }
    RawReply reply;
    const auto match = m_router.Find(request.method, request.Path().substr(PathPrefix.size()));
    if (!match) {
        reply = ErrorReply(Refusal(GameError::BadRequest, "No such operation"), 404);
    } else if (!match->route->isLogin && now - session->lastActive > SessionIdleSeconds) {
        // Not stored: the client logs in again and then repeats this very request.
        reply = ErrorReply(Refusal(GameError::ExpiredSession, "The session has expired"));
    } else if (screened.prepared) {
        reply = std::move(*screened.prepared);
        m_sessions.MarkActive(*session, now);
    } else {
        const Tables& tables = TablesOf(screened);
        const std::int64_t writtenBefore = m_database.WrittenRows();
        // A read that a thread which only reads may have made draws the chance that it drew there; a first login,
        // which always writes, is never made there, and draws on the server's own.
        std::optional<Random> readChance;
        if (MayPrepare(request) &&
            m_database.QueryOne("SELECT 1 FROM players WHERE user_id = ?", {session->userId}).has_value()) {
            readChance = ChanceOfRead(request, *session);
        }
        Json::Object answer = Run(m_database, readChance ? *readChance : m_random, *match, request, *session, screened,
                                  std::move(screened.arguments), now);
        const bool wrote = m_database.WrittenRows() != writtenBefore;
        const bool hasTables = Tables::TakeTables(answer);
        std::string written = WriteForClient(answer);
        // A read is simply made again, and so is a change that only replaces what it made last; what any other
        // change replied is kept for its repeats, without the tables.
        if (wrote && match->route->keepsReply) m_sessions.StoreReply(*session, *sequenceId, written);
        if (hasTables) {
            reply = tables.WithTables(written);
        } else {
            reply.body = std::move(written);
        }
        m_sessions.MarkActive(*session, now);
    }
    transaction.Commit();
    return reply;
}

RawReply GameServer::Replayed(std::string stored, const Screened& screened) {
    if (!Strings::Contains(stored, "\"balancing_version\"")) return {.body = std::move(stored)};
    Json::Object reply = ParseStrictly(stored).value_or(Json()).AsObject();
    const Arguments& arguments = screened.arguments;
    const std::int64_t heldVersion = arguments.Has("ignore_version") ? arguments.Long("ignore_version") : -1;
    // The tables are the same for every player of a version and make up most of a login: a repeat is sent them afresh.
    const Tables& tables = TablesOf(screened);
    tables.Send(reply, heldVersion);
    const bool hasTables = Tables::TakeTables(reply);
    std::string written = WriteForClient(reply);
    return hasTables ? tables.WithTables(written) : RawReply{.body = std::move(written)};
}

bool GameServer::MayPrepare(const RawRequest& request) {
    if (request.method != "GET") return false;
    const std::string_view path = request.Path();
    return path == "/vosk/app/v1/users/login" || path.starts_with("/vosk/app/v1/photo_feed/");
}

Random GameServer::ChanceOfRead(const RawRequest& request, const Session& session) const {
    const auto sequenceId = static_cast<std::uint64_t>(Strings::ParseLong(request.Header("sequence-id")).value_or(0));
    return Random(Random(m_readSeed ^ static_cast<std::uint64_t>(session.userId) << 32 ^ sequenceId).Next());
}

std::optional<RawReply> GameServer::Prepare(Database& database, const RawRequest& request, const Screened& screened,
                                            std::int64_t now) {
    if (screened.refusal || !MayPrepare(request)) return std::nullopt;
    try {
        if (!screened.tables) return std::nullopt;
        const Tables& tables = *screened.tables;
        Json::Object answer;
        {
            // Never kept: the request's own transaction is the running thread's. It ends before the reply is
            // written, which needs no more of the database, so that the reader leaves the log as soon as it can.
            Transaction reading(database);
            const std::optional<Session> session = Sessions::FindHashedIn(database, screened.sessionHash);
            if (!session || now - session->lastActive > SessionIdleSeconds) return std::nullopt;
            const auto match = m_router.Find(request.method, request.Path().substr(PathPrefix.size()));
            if (!match) return std::nullopt;
            const std::int64_t writtenBefore = database.WrittenRows();
            Random chance = ChanceOfRead(request, *session);
            answer = Run(database, chance, *match, request, *session, screened, screened.arguments, now);
            if (database.WrittenRows() != writtenBefore || answer.Contains("error")) return std::nullopt;
        }
        const bool hasTables = Tables::TakeTables(answer);
        std::string written = WriteForClient(answer);
        return hasTables ? tables.WithTables(written) : RawReply{.body = std::move(written)};
    } catch (const std::exception&) {
        // Such as the write that a connection which only reads refuses.
        return std::nullopt;
    }
}

Json::Object GameServer::Run(Database& database, Random& random, const Router::Match& match, const RawRequest& request,
                             const Session& session, const Screened& screened, Arguments arguments, std::int64_t now) {
    Call call{
        .database = database,
        .tables = TablesOf(screened),
        .random = random,
        .userId = session.userId,
        .now = now,
        .ids = match.ids,
        .arguments = std::move(arguments),
        .clientVersion = std::string(request.Header("game-version")),
        .abVersions = screened.abVersions,
        .reply = {},
        .quietNewPlayers = m_quietNewPlayers,
        .debugTools = m_debugTools,
    };
    try {
        Transaction changes(database);
        if (screened.badArguments) throw *screened.badArguments;
        if (!match.route->isLogin && !Player::Exists(call)) {
            throw Refusal(GameError::InvalidUserID, "This player has never logged in");
        }
        match.route->handle(call);
        changes.Commit();
        return std::move(call.reply);
    } catch (const Refusal& refusal) {
        call.reply.Clear();
        if (refusal.sendCorrection) refusal.sendCorrection(call);
        return ErrorMessage(refusal, std::move(call.reply));
    } catch (const BadArgument& error) {
        return ErrorMessage(Refusal(GameError::BadRequest, error.what()));
    }
}

}  // namespace Server
