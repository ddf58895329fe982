#pragma once

#include "engine/base/Json.h"
#include "server/backend/BackEndSettings.h"
#include "server/frame/Arguments.h"
#include "server/frame/Database.h"
#include "server/frame/Sessions.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

namespace Server {

namespace Leaderboards {
struct Place;
}

enum class BackEndError {
    Unknown = 1000,
    InternalError = 1001,
    InvalidSession = 1100,
    /// A request whose nonce is kept for a while only, signed at a time too far from the server's. The reply carries
    /// the server's time as "utc", by which the client sets its clock's offset before it sends the request again.
    ClockOutOfStep = 1102,
    OldAppVersion = 1150,
    InvalidFacebookToken = 1201,
    InvalidGoogleToken = 1210,
    LoginFailed = 50001,
    BindFailed = 50002,
    CreateAccountFailed = 50003,
    UpgradeAccountFailed = 50004,
    BadJson = 70001,
};

/// Thrown by a handler to answer with an error. Whatever the request wrote is undone.
struct BackEndRefusal : std::runtime_error {
    BackEndRefusal(BackEndError error, const std::string& message) : std::runtime_error(message), code(error) {}

    BackEndError code;
};

/// One verified back-end request, as its handler sees it.
struct BackEndCall {
    Database& database;
    Sessions& sessions;
    const BackEndSettings& settings;
    Arguments arguments;
    /// Seconds since 1970.
    std::int64_t now = 0;
    /// 0 unless the operation needs a session.
    int userId = 0;
    /// The Accept-Language header.
    std::string_view languages;
};

/// What a request must prove before its handler runs.
enum class Access {
    /// Nothing: the body is the bare arguments.
    Unsigned,
    /// That it comes from the app, at whatever time it was signed: it changes nothing and tells only what any client
    /// may ask, so a replay does no harm, and its nonce is not kept. The time is one of these, so that a client whose
    /// clock is far off can still learn the server's.
    SignedAnyTime,
    /// That it comes from the app, within `ClockWindow` of the server's time.
    Signed,
    /// That it comes from the app, and from a player who is logged in.
    Player,
};

struct BackEndOperation {
    Access access;
    std::function<Json::Object(BackEndCall&)> handle;
};

/// By path.
using BackEndOperations = std::map<std::string, BackEndOperation, std::less<>>;

// Each service creates its tables and adds its operations.
void AddAccounts(BackEndOperations& operations, Database& database);
void AddAchievements(BackEndOperations& operations, Database& database);
void AddConsent(BackEndOperations& operations, Database& database);
void AddDevices(BackEndOperations& operations, Database& database);
void AddInbox(BackEndOperations& operations, Database& database);
void AddLiveContent(BackEndOperations& operations);
void AddUserStates(BackEndOperations& operations, Database& database);
void AddBlobs(BackEndOperations& operations, Database& database);
void AddLeaderboards(BackEndOperations& operations, Database& database);
void AddPolls(BackEndOperations& operations, Database& database);
/// The leaderboard of the event that "event_id" names, best first; refused for an event that has none.
std::vector<Leaderboards::Place> EventRanking(BackEndCall& call);
/// Answers a submission of "score" to that leaderboard with the player's standing, as every leaderboard client reads
/// it.
Json::Object SubmitEventScore(BackEndCall& call);
/// Answers GET requests, whose arguments are their query.
void AddCrossPromo(BackEndOperations& operations);

}  // namespace Server
