#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Utf.h"
#include "engine/net/Http.h"

// Records for a QA view of the game's web traffic: one logical request with every attempt made for it. Nothing feeds
// them yet.

namespace Online::NetworkManager {

/// UTC, in the game clock's ticks of 100 ns.
using DateTime = std::chrono::sys_time<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>;

/// One attempt: what was sent, and what came back.
class Packet {
public:
    /// Stamps the moment and the call stack, and keeps the body and the headers.
    Packet(std::string requestData, const HttpHeaders& requestHeaders);

    void ProcessResponse(const HttpResponse& response, std::string errorCode);

    /// In bytes of 16-bit text: twice the characters.
    std::size_t RequestSize() const { return Utf::Length16(RequestData) * 2; }
    std::size_t ResponseSize() const { return Utf::Length16(ResponseData) * 2; }

    std::string StackTrace;
    DateTime SentDT;
    /// As indented JSON.
    std::string RequestHeaders;
    std::string RequestData;
    std::int64_t HTTPCode = 0;
    std::string ErrorCode;
    /// The empty date-time until the reply is recorded.
    DateTime ReceivedDT{};
    std::string ResponseHeaders;
    std::string ResponseData;
    /// Whole milliseconds from sending to the reply.
    std::int64_t Duration = 0;
};

class Request {
public:
    Request(std::string category, std::string id) : ID(std::move(id)), Category(std::move(category)) {}

    /// Takes the web request's address and method; a second attempt with the same web request replaces the first
    /// in the lookup, and both stay in `Attempts`.
    void AddAttempt(const HttpRequest& webRequest, std::string requestData, const HttpHeaders& requestHeaders);
    /// Completes the attempt of that web request; one that was never added is ignored.
    void LogResponse(const HttpRequest& webRequest, const HttpResponse& response, std::string errorCode);

    std::string ID;
    std::string Category;
    std::string URL;
    std::string Method;
    std::vector<std::shared_ptr<Packet>> Attempts;
    std::map<const HttpRequest*, std::shared_ptr<Packet>> AttemptLookup;
};

/// Holds nothing yet.
class NetworkTrafficManager {
public:
    NetworkTrafficManager() = default;
};

}  // namespace Online::NetworkManager
