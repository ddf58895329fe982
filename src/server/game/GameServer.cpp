#include "server/game/GameServer.h"

#include <random>

#include "engine/base/Crypto.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "server/LocalServer.h"
#include "server/frame/Connection.h"
#include "server/frame/WireJson.h"
#include "server/game/rules/DailyLogin.h"
#include "server/game/rules/Leaderboards.h"
#include "server/game/rules/PhotoBoosts.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Schema.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

bool HasBody(const RawRequest& request) {
    return request.method != "GET" && request.method != "DELETE";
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
      m_random(options.seed.value_or(std::random_device()())) {
    CreatePlayerTables(database);
    Saga::CreateTables(database);
    CreateInboxTables(database);
    DailyLogin::CreateTables(database);
    PhotoBoosts::CreateTables(database);
    Leaderboards::CreateTables(database);
    AddBalancingService(m_router);
    AddBuyMissingCostsService(m_router);
    AddCatsService(m_router);
    AddDailyLoginService(m_router);
    AddEnergyService(m_router);
    AddGachaService(m_router);
    AddGuestCatsService(m_router);
    AddInboxService(m_router, connection.gameUrl + "/" + std::string(MediaPath));
    AddInventoryService(m_router);
    AddLimitedSlotsService(m_router);
    AddLeaderboardService(m_router);
    AddPhotoService(m_router);
    AddRoomService(m_router);
    AddSagaService(m_router);
    AddSanctuaryService(m_router);
    AddStallsService(m_router);
    AddUpsellsService(m_router);
    AddUsersService(m_router);
    AddVideoRewardsService(m_router);
    AddWalletService(m_router);
}

std::vector<std::string> GameServer::SagaAchievements(std::string_view clientVersion) {
    return Saga::AchievementNames(m_tables.For(clientVersion, {}));
}

RawReply GameServer::Answer(const RawRequest& request, std::int64_t now) {
    // Pictures are public, and fetched without a signature.
    if (request.method == "GET" && request.Path().starts_with(std::string(PathPrefix) + std::string(MediaPath))) {
        std::string picture = NewsPicture(request.Path().substr(PathPrefix.size() + MediaPath.size()));
        if (picture.empty()) return {.status = 404, .body = "{}"};
        return {.body = std::move(picture), .contentType = "image/png"};
    }
    try {
        CheckSignature(request);
        const auto match = m_router.Find(request.method, request.Path().substr(PathPrefix.size()));
        if (!match) {
            return ErrorReply(Refusal(GameError::BadRequest, "No such operation"), 404);
        }
        return {.body = RunOnce(*match, request, now)};
    } catch (const Refusal& refusal) {
        return ErrorReply(refusal);
    }
}

RawReply GameServer::ErrorReply(const Refusal& refusal, int status, Json::Object reply) {
    reply.Set("error", static_cast<int>(refusal.code));
    reply.Set("message", refusal.what());
    return {.status = status, .body = WriteForClient(std::move(reply))};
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
    const std::string signedText = (HasBody(request) ? request.body : request.target) + std::string(nonce);
    if (!Crypto::SecureEquals(signature, Crypto::ToHex(Crypto::HmacSha256(m_signingKey, signedText)))) {
        throw Refusal(GameError::InvalidHash, "Invalid signature");
    }
}

// The reply is stored by the same transaction that makes the changes, so a crash keeps both or neither.
std::string GameServer::RunOnce(const Router::Match& match, const RawRequest& request, std::int64_t now) {
    const std::optional<Session> session = m_sessions.Find(request.Header("session"));
    if (!session) {
        throw Refusal(GameError::ExpiredSession, "Unknown session");
    }
    const std::optional<std::int64_t> sequenceId = Strings::ParseLong(request.Header("sequence-id"));
    if (!sequenceId) {
        throw Refusal(GameError::BadRequest, "Missing sequence-id");
    }
    if (std::optional<std::string> stored = m_sessions.StoredReply(*session, *sequenceId)) {
        return std::move(*stored);
    }
    // Not stored: the client logs in again and then repeats this very request.
    if (!match.route->isLogin && now - session->lastActive > SessionIdleSeconds) {
        throw Refusal(GameError::ExpiredSession, "The session has expired");
    }

    Transaction transaction(m_database);
    std::string reply = Run(match, request, *session, now);
    m_sessions.StoreReply(*session, *sequenceId, reply);
    m_sessions.MarkActive(*session, now);
    transaction.Commit();
    return reply;
}

std::string GameServer::Run(const Router::Match& match, const RawRequest& request, const Session& session,
                            std::int64_t now) {
    const std::string clientVersion(request.Header("game-version"));
    const auto abVersions = ReadAbVersions(request.Header("versions"));
    Call call{
        .database = m_database,
        .tables = m_tables.For(clientVersion, abVersions),
        .random = m_random,
        .userId = session.userId,
        .now = now,
        .ids = match.ids,
        .arguments = {},
        .clientVersion = clientVersion,
        .abVersions = abVersions,
        .reply = {},
    };
    try {
        Transaction changes(m_database);
        call.arguments = HasBody(request) ? Arguments::FromJson(request.body) : Arguments::FromQuery(request.Query());
        if (!match.route->isLogin && !Player::Exists(call)) {
            throw Refusal(GameError::InvalidUserID, "This player has never logged in");
        }
        match.route->handle(call);
        changes.Commit();
        return WriteForClient(std::move(call.reply));
    } catch (const Refusal& refusal) {
        call.reply.Clear();
        if (refusal.sendCorrection) refusal.sendCorrection(call);
        return ErrorReply(refusal, 200, std::move(call.reply)).body;
    } catch (const BadArgument& error) {
        return ErrorReply(Refusal(GameError::BadRequest, error.what())).body;
    }
}

}  // namespace Server
