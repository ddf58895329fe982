#pragma once

#include "server/backend/BackEndCall.h"
#include "server/frame/Exchange.h"

namespace Server {

struct Connection;

/// The account side of the local server: opens each request's signed envelope, checks the app's version and the
/// player's session, and runs the operation at its path.
class BackEnd {
public:
    BackEnd(Database& database, Sessions& sessions, const Connection& connection, BackEndSettings settings);

    RawReply Answer(const RawRequest& request, std::int64_t now);
    /// `utc`, unless 0, is the server's time, which the client reads from a `ClockOutOfStep`.
    static RawReply ErrorReply(BackEndError code, std::string_view message, int status = 200, std::int64_t utc = 0);

private:
    Json::Object Run(const BackEndOperation& operation, const RawRequest& request, std::int64_t now);
    Arguments OpenEnvelope(const RawRequest& request) const;

    Database& m_database;
    Sessions& m_sessions;
    BackEndSettings m_settings;
    std::string m_appKey;
    std::string m_signingKey;
    BackEndOperations m_operations;
    /// Those asked for with GET, their arguments in the query.
    BackEndOperations m_getOperations;
};

}  // namespace Server
