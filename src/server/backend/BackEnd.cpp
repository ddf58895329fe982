/*
 * Answers a request by looking up its path in one of two tables, which the constructor fills once:
 * one for POST, one for GET. `Answer` holds the outer transaction and turns refusals and bad
 * arguments into error replies. Inside it, `Run` opens the envelope, settles the nonce, then
 * starts an inner transaction for the version check, the session check and the handler. That order
 * matters: what is written before the inner transaction outlives a refusal, and what is written
 * inside it does not.
 */
#include "server/backend/BackEnd.h"

#include "engine/base/Crypto.h"
#include "engine/base/Utf.h"
#include "server/backend/NameFilter.h"
#include "server/frame/Connection.h"
#include "server/frame/Version.h"
#include "server/frame/WireJson.h"

namespace Server {

namespace {

Json::Object Time(BackEndCall& call) {
    return {{"utc", call.now}};
}

Json::Object MaintenanceStatus(BackEndCall& call) {
    return {{"maintenance", call.settings.maintenance}};
}

// The mask is counted in code points, not bytes, so "é" passes though UTF-8 takes two bytes for
// it. An empty mask is refused, as is a letter followed by a separate combining accent, which
// counts as two.
Json::Object Purify(BackEndCall& call) {
    const std::string& mask = call.arguments.Text("replacement_char");
    if (Utf::ToUtf32(mask).size() != 1) {
        throw BadArgument("\"replacement_char\" must be one character");
    }
    return {{"purified_string", MaskRudeWords(call.arguments.Text("sentence"), mask)}};
}

}  // namespace

// Paths are map keys set by assignment, so a service that adds a path already present replaces the
// earlier operation without an error.
BackEnd::BackEnd(Database& database, Sessions& sessions, const Connection& connection, BackEndSettings settings)
    : m_database(database),
      m_sessions(sessions),
      m_settings(std::move(settings)),
      m_appKey(connection.appKey),
      m_signingKey(connection.backEndKey.SigningKey()) {
    // The address is captured by value, so the handler keeps no reference to `connection` after
    // construction.
    m_operations["/handshake"] = {Access::SignedAnyTime, [address = connection.backEndUrl](BackEndCall&) {
                                      return Json::Object{{"address", address}};
                                  }};
    m_operations["/time"] = {Access::SignedAnyTime, Time};
    m_operations["/maintenance/v1/status"] = {Access::Player, MaintenanceStatus};
    m_operations["/purify/v1/string"] = {Access::Player, Purify};
    AddAccounts(m_operations, database);
    AddAchievements(m_operations, database);
    AddConsent(m_operations, database);
    AddDevices(m_operations, database);
    AddInbox(m_operations, database);
    AddLiveContent(m_operations);
    AddUserStates(m_operations, database);
    AddBlobs(m_operations, database);
    AddLeaderboards(m_operations, database);
    AddPolls(m_operations, database);
    // This goes in the GET table, so a POST to one of these paths is answered as an unknown
    // operation, just as a GET of "/time" is.
    AddCrossPromo(m_getOperations);
}

RawReply BackEnd::Answer(const RawRequest& request, std::int64_t now) {
    const bool get = request.method == "GET";
    const BackEndOperations& operations = get ? m_getOperations : m_operations;
    const auto operation = operations.find(request.Path());
    // The method needs its own test, because anything but GET is looked up in the POST table: a
    // PUT to "/time" finds an entry and is turned away here. This happens before the transaction,
    // so nothing is written for an unknown path.
    if ((!get && request.method != "POST") || operation == operations.end()) {
        return ErrorReply(BackEndError::Unknown, "No such operation", 404);
    }
    // A refusal undoes the operation's writes, but keeps the nonce that it used.
    Transaction transaction(m_database);
    RawReply reply;
    try {
        reply.body = WriteForClient(Run(operation->second, request, now));
    } catch (const BackEndRefusal& refusal) {
        // Refusals travel with HTTP status 200, and the client learns of them from the "error"
        // object in the body. The 0 leaves "utc" out for every code but `ClockOutOfStep`.
        reply = ErrorReply(refusal.code, refusal.what(), 200, refusal.code == BackEndError::ClockOutOfStep ? now : 0);
    } catch (const BadArgument& error) {
        reply = ErrorReply(BackEndError::BadJson, error.what());
    }
    // Reached after a caught refusal as well as after success. By then a failed `Run` has left its
    // own transaction uncommitted, so what remains to be kept is the nonce. An exception of
    // another type skips this line.
    transaction.Commit();
    return reply;
}

RawReply BackEnd::ErrorReply(BackEndError code, std::string_view message, int status, std::int64_t utc) {
    Json::Object error{{"code", static_cast<int>(code)}, {"message", message}};
    if (utc != 0) error.Set("utc", utc);
    return {.status = status, .body = WriteForClient(Json::Object{{"error", error}})};
}

// Throws for each refusal instead of returning an error, so a result means that the handler
// finished and its writes were committed to the inner transaction.
Json::Object BackEnd::Run(const BackEndOperation& operation, const RawRequest& request, std::int64_t now) {
    const bool isSigned = operation.access != Access::Unsigned;
    // A signed request's envelope is verified while `call` is being built, so a bad signature
    // throws before a session is looked up or a nonce is stored.
    BackEndCall call{.database = m_database,
                     .sessions = m_sessions,
                     .settings = m_settings,
                     .arguments = isSigned                  ? OpenEnvelope(request)
                                  : request.method == "GET" ? Arguments::FromQuery(request.Query())
                                                            : Arguments::FromJson(request.body),
                     .now = now,
                     .languages = request.Header("accept-language")};
    // The session and the nonce are inside the signed message, so a captured request can only be sent again whole.
    // A player's request is refused once its session has ended, so its nonce need only be kept as long as that
    // session is. Any other signs the time it was made at, and is refused unless that is within `ClockWindow` of the
    // server's: its nonce need only be kept until the request is refused by its time.
    const std::optional<Session> session = operation.access == Access::Player
                                               ? m_sessions.Find(call.arguments.All()["session_id"].StringOr())
                                               : std::nullopt;
    const std::string_view nonce = request.Header("nonce");
    // A player's request whose session is not found goes to the branch below and is judged by its
    // time first. It may therefore be answered with `ClockOutOfStep` before it gets as far as
    // `InvalidSession`.
    if (session) {
        if (!m_sessions.RememberSessionNonce(*session, nonce)) {
            throw BackEndRefusal(BackEndError::Unknown, "This nonce has been used before");
        }
    } else if (isSigned && operation.access != Access::SignedAnyTime) {
        const Json& sentAt = call.arguments.All()["sent_at"];
        // Both bounds are inclusive: a request signed exactly `ClockWindow` before or after `now`
        // still passes. A "sent_at" that is not an integer gets the same refusal as one out of
        // range.
        if (!sentAt.IsInteger() || sentAt.AsLong() < now - Sessions::ClockWindow ||
            sentAt.AsLong() > now + Sessions::ClockWindow) {
            throw BackEndRefusal(BackEndError::ClockOutOfStep, "The request's time is not the server's");
        }
        if (!m_sessions.RememberTimedNonce(nonce, sentAt.AsLong(), now)) {
            throw BackEndRefusal(BackEndError::Unknown, "This nonce has been used before");
        }
    }
    // Must start after the nonce is remembered. If it started earlier, a refusal below would
    // forget the nonce too, and the same request could be sent again.
    Transaction changes(m_database);
    // An app at exactly the minimum version passes. This comes before the session check, so an
    // outdated app without a session is told to upgrade, not to log in.
    if (isSigned && CompareVersions(call.arguments.Text("app_version"), m_settings.minimumVersion) < 0) {
        throw BackEndRefusal(BackEndError::OldAppVersion, "This version of the app is no longer supported");
    }
    if (operation.access == Access::Player) {
        if (!session) throw BackEndRefusal(BackEndError::InvalidSession, "Unknown session");
        // The player's id comes from the stored session and not from the arguments, so handlers
        // can key their rows on it.
        call.userId = session->userId;
    }
    Json::Object result = operation.handle(call);
    changes.Commit();
    return result;
}

Arguments BackEnd::OpenEnvelope(const RawRequest& request) const {
    const Arguments envelope = Arguments::FromJson(request.body);
    const std::optional<std::string_view> message = RawMember(request.body, "msg");
    if (!message) {
        throw BadArgument("The envelope has no \"msg\"");
    }
    // The hash covers the raw text of "msg", not a parsed and rewritten copy: {"a":1} and {"a": 1}
    // mean the same but have different signatures.
    const std::string signature = Crypto::ToHex(Crypto::HmacSha1(m_signingKey, *message));
    // The app key, the hash in the envelope and the hash in the header must all match, and a
    // failure of any gives the same message.
    if (!Crypto::SecureEquals(envelope.Text("key"), m_appKey) ||
        !Crypto::SecureEquals(envelope.Text("hash"), signature) ||
        !Crypto::SecureEquals(request.Header("rhash"), signature)) {
        throw BackEndRefusal(BackEndError::Unknown, "Invalid signature");
    }

    // Read from the very bytes that were signed: the envelope might hold a second "msg".
    Arguments arguments = Arguments::FromJson(*message);
    const std::string_view nonce = request.Header("nonce");
    // `Run` takes the nonce from the header, which the signature does not cover. Requiring it to
    // equal the one inside the message ties it to what was signed.
    if (nonce.empty() || arguments.All()["nonce"].StringOr() != nonce) {
        throw BackEndRefusal(BackEndError::Unknown, "Missing nonce");
    }
    return arguments;
}

}  // namespace Server
