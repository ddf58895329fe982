/*
 * Sends requests to the game server and repeats each one for as long as the error handler answers
 * Retry. Start puts a request on the in-flight list and launches a routine, which makes one
 * attempt after another and then completes or aborts the request. Every attempt builds its
 * transfer anew, so that it carries the current session, a new nonce and a fitting timeout. The
 * signature covers the text exactly as sent, so body and query must be final before signing. If
 * the reply to a change is lost, a re-login brings the player's state up to date.
 */
#include "game/gameserver/requests/VOSKRequestManager.h"

#include "device/ICrashReporter.h"
#include "engine/base/Crypto.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/RemoteConfigManager.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServerConfig.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/core/platform/Parameters.h"
#include "server/shared/GameSignature.h"

#include <algorithm>

namespace VOSK::Online {

using namespace Ombrel;

namespace {

constexpr const char* GAME_VERSION = "game-version";
constexpr const char* HEADER_SESSION_ID = "session";
constexpr const char* HEADER_VERSION_IDS = "versions";
constexpr const char* SEQUENCE_ID = "sequence-id";
constexpr const char* HEADER_NONCE = "nonce";
constexpr const char* HEADER_HASH = "rhash";
// The nonce is sent as hex, which makes 64 characters of these 32 bytes.
constexpr std::size_t NonceBytes = 32;
// What sends the player's whole state.
constexpr std::string_view RefreshPath = "/users/relogin";

// Decides both where the data goes and what is signed, so the two cannot disagree. Types other
// than these two carry their data in the query.
bool HasBody(const Request& request) {
    return request.RequestType == Request::Type::POST || request.RequestType == Request::Type::PATCH;
}

/// Escapes only what would break the query or change its meaning: a blank, "%", "&", "=", "#", "+", "?", control
/// characters and every byte beyond ASCII. The server checks the signature of the query exactly as it is written here,
/// and then decodes the escapes.
std::string EscapeQueryPart(std::string_view text) {
    std::string escaped;
    for (const char character : text) {
        // Where char is signed, a byte such as 0xE9 would be negative: it would pass for a control
        // character and then index Digits out of range.
        const auto byte = static_cast<unsigned char>(character);
        if (byte <= ' ' || byte >= 0x7F || std::string_view("%&=#+?").find(character) != std::string_view::npos) {
            constexpr std::string_view Digits = "0123456789ABCDEF";
            // The high half of the byte comes first: "&" is 0x26 and becomes "%26".
            escaped += {'%', Digits[byte >> 4], Digits[byte & 0xF]};
        } else {
            escaped += character;
        }
    }
    return escaped;
}

std::string BuildQueryString(const Json::Object& arguments) {
    std::string query;
    for (const auto& [key, value] : arguments)
        query += (query.empty() ? "" : "&") + EscapeQueryPart(key) + "=" + EscapeQueryPart(Transport::QueryText(value));
    return query;
}

std::optional<std::string> CurrentSession() {
    const auto* users = Solvane::CoreObjectManager::GetService<Solvane::Services::UserService>();
    if (!users || !users->CurrentUser()) {
        Log::Error(::LogID::ONLINE, "SolvaneUser was required, but there is no current user");
    } else if (!users->IsCurrentUserAuthenticated()) {
        Log::Error(::LogID::ONLINE, "SolvaneUser was required, but the current user is not authenticated");
    } else {
        return users->CurrentUser()->SessionID;
    }
    return std::nullopt;
}

// Empty until the player's versions are known.
std::string ABVersionsHeader() {
    const Handle<RemoteConfigManager> remoteConfig = GameContext::Instance()->RemoteConfigManager;
    if (!remoteConfig || !remoteConfig->Complete()) return {};
    // Header values should be plain ASCII, so other characters are written as JSON escapes.
    return Json(remoteConfig->GetABVersions()).Dump({.escapeNonAscii = true});
}

void LogAttempt(const Request& request, const HttpRequest& transfer, int attempt) {
    // Attempts count from 0, so the first is logged as #1. For a URL without "?" the search finds
    // nothing and the whole URL is kept.
    const std::string text =
        // A query may carry a login token, so it is logged as the data is, secrets left out.
        Format("Attempt #{0} for {1}: {2}\nData: {3}\nTimeout: {4}s\nA/B Versions: {5}", attempt + 1, transfer.method,
               std::string_view(transfer.url).substr(0, transfer.url.find('?')),
               Transport::Redacted(request.RequestData), transfer.timeoutSeconds, ABVersionsHeader());
    Log::Info(::LogID::SERVER_API, text);
    Device::ICrashReporter::Current().Log(text);
}

}  // namespace

// The signing key is the hex text of the mixed bytes, not the bytes themselves. The server must
// use the same form, or no signature will match.
VOSKRequestManager::VOSKRequestManager(Handle<Component> host, const VOSKServerConfig& config, float requestTimeout)
    : m_host(std::move(host)),
      m_serverURL(config.VoskServerURL),
      m_signingKey(Crypto::ToHex(Transport::MixKey(config.AppSecretBytes, config.ControlBytes))),
      m_requestTimeout(requestTimeout) {
    // CreateTransfer cuts the URL at SignedFrom for requests without a body, and that cut would
    // throw if the text were absent. The added slash lets an address pass that ends just before
    // the one with which a path such as RefreshPath begins.
    if ((m_serverURL + "/").find(VOSKServerConfig::SignedFrom) == std::string::npos) {
        throw std::invalid_argument(Format("The game server's address must hold {0}", VOSKServerConfig::SignedFrom));
    }
}

HttpRequest VOSKRequestManager::CreateTransfer(const Request& request, int timeoutSeconds) const {
    HttpRequest transfer{.method = EnumName(request.RequestType),
                         .url = m_serverURL + request.URL,
                         .headers = ConstructRequestHeaders(request),
                         .timeoutSeconds = static_cast<float>(timeoutSeconds),
                         .maxReplyBytes = MAX_REPLY_BYTES};
    if (HasBody(request)) {
        transfer.body = Json(request.RequestData).Dump();
    } else if (!request.RequestData.Empty()) {
        transfer.url += "?" + BuildQueryString(request.RequestData);
    }

    // With a body, only the body is taken here, and not the URL. Otherwise it is the URL from
    // SignedFrom on, query included, which is why the query is appended above.
    const std::string signedText =
        HasBody(request) ? transfer.body : transfer.url.substr(transfer.url.find(VOSKServerConfig::SignedFrom));
    const std::string nonce = Crypto::ToHex(Crypto::RandomBytes(NonceBytes));
    // Gives a view into transfer.headers, valid only until that list changes. A header that is
    // absent, such as the session of a request that needs no user, is signed as empty text.
    const auto header = [&](std::string_view name) {
        const auto found = std::ranges::find(transfer.headers, name, &HttpHeaders::value_type::first);
        return found == transfer.headers.end() ? std::string_view() : std::string_view(found->second);
    };
    // The session and the sequence id are signed too, so that a captured request can be sent again only as it was.
    const std::string signature = Crypto::ToHex(Crypto::HmacSha256(
        m_signingKey, Server::GameSignedText(signedText, nonce, header(HEADER_SESSION_ID), header(SEQUENCE_ID))));
    // Added only after signing, since growing the list may move the strings that the views above
    // point to.
    transfer.headers.emplace_back(HEADER_NONCE, nonce);
    transfer.headers.emplace_back(HEADER_HASH, signature);
    return transfer;
}

// Only the new request's flag and the URLs are compared, not the data or the type. OneAtAtime
// therefore suits calls for which any running call to the same URL will do.
bool VOSKRequestManager::MayShare(const Request& request, const Request& inFlight) {
    return HasFlag(request.Flags, Request::Options::OneAtAtime) && request.URL == inFlight.URL;
}

HttpHeaders VOSKRequestManager::ConstructRequestHeaders(const Request& request) {
    const std::string version = Core::Parameters::AppVersion();
    HttpHeaders headers{{"content-type", "application/json"}, {GAME_VERSION, version.empty() ? "1.0.0" : version}};
    if (HasFlag(request.Flags, Request::Options::RequireSolvaneUser)) {
        // Without a session the request is still sent, only lacking this header, and
        // CurrentSession has logged why.
        if (const auto session = CurrentSession()) headers.emplace_back(HEADER_SESSION_ID, *session);
    }
    if (const std::string versions = ABVersionsHeader(); !versions.empty())
        headers.emplace_back(HEADER_VERSION_IDS, versions);
    // Taken from the request and not drawn anew here, unlike the nonce, which changes with every
    // transfer.
    headers.emplace_back(SEQUENCE_ID, std::to_string(request.RequestSequenceID));
    return headers;
}

void VOSKRequestManager::Start(InflightRequest entry) {
    // Listed before the routine starts, so that the entry is there to be removed however soon the
    // routine ends.
    m_inflightRequests.push_back(entry);
    m_host->StartRoutine(WaitForRequest(entry.request));
}

// Takes the pointer by value, so that the routine keeps the request alive across its waits. There
// is no limit on attempts here: only a verdict other than Retry ends the loop.
Routine VOSKRequestManager::WaitForRequest(std::shared_ptr<Request> request) {
    ErrorResponses verdict = ErrorResponses::Retry;
    for (int attempt = 0; verdict == ErrorResponses::Retry; ++attempt) verdict = co_await RunAttempt(request, attempt);

    // Off the list first, or a request made by the callback could share an operation that is about to be over.
    std::erase_if(m_inflightRequests, [&request](const InflightRequest& entry) { return entry.request == request; });
    if (verdict == ErrorResponses::Fatal) {
        request->Abort();
    } else {
        request->Complete();
        RefreshAfterLostReply(*request);
    }
}

// When the reply to a change is lost, the server may have carried the change out although the game
// does not know it. A POST that timed out and was given up is thus followed by a re-login, while a
// GET, which changes nothing, is not.
void VOSKRequestManager::RefreshAfterLostReply(const Request& request) {
    const bool isChange = request.RequestType != Request::Type::GET;
    const bool timedOut = request.Status() && request.Status()->Error == Error::TimeOut;
    const GameContext& context = *GameContext::Instance();
    // The refresh is itself a change that can be lost, and is then not followed by another.
    if (!(request.IsUnreadable() || timedOut) || !isChange || request.URL.ends_with(RefreshPath) || !context.VOSKUser)
        return;
    Log::Warning(::LogID::ONLINE, "The reply to {0} {1}: asking for the player's state", request.URL,
                 timedOut ? "did not come in time" : "could not be read");
    // Not awaited: the request is already complete and does not depend on the refresh.
    context.OnlineServicesManager->VOSKReLogin();
}

Task<ErrorResponses> VOSKRequestManager::RunAttempt(std::shared_ptr<Request> request, int attempt) {
    const int timeout = Transport::GrowingTimeout(m_requestTimeout, attempt, MAX_TIMEOUT_INCREASES);
    // Built for each attempt and not once per request, so that a retry after a re-login carries
    // the new session.
    HttpRequest transfer = CreateTransfer(*request, timeout);
    LogAttempt(*request, transfer, attempt);
    HttpResponse reply = co_await request->Begin(std::move(transfer));

    // A failed reply that took longer than the timeout counts as timed out even if the transport
    // did not say so. With a timeout of 10 seconds, a 502 after 11 seconds leads to the connection
    // popup, while a 200 after 11 seconds is still accepted.
    const bool wasLate = request->RunTime() > static_cast<float>(timeout) && reply.status != 200;
    const bool timedOut = reply.timedOut || wasLate;
    if (timedOut) Device::ICrashReporter::Current().ReportNonFatal("Request Timed Out");
    // Has to come before the error handler, which judges the attempt by what the request has
    // stored. The reply is moved away here, so its status is read above.
    request->OnRequestReturned(std::move(reply), timedOut);
    co_return co_await m_errorHandler->HandleRequestErrors(request, timedOut);
}

}  // namespace VOSK::Online
