/*
 * Builds the records of web traffic, one per attempt, grouped under a request. AddAttempt creates
 * a packet that stamps its own time and call stack, and LogResponse later finds it by the web
 * request's address and fills in the reply.
 */
#include "game/debug/NetworkTraffic.h"

#include "engine/base/CallStack.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"

namespace Online::NetworkManager {

namespace {

std::string IndentedHeaders(const HttpHeaders& headers) {
    Json object = Json::Object();
    for (const auto& [name, value] : headers) object[name] = value;
    return object.Dump({.formatted = true});
}

DateTime Now() {
    // A tick is 100 ns, so 10,000,000 ticks past the Unix epoch make one second past it.
    return DateTime(DateTime::duration(Clock::UtcTicks() - Clock::UnixEpochTicks));
}

}  // namespace

Packet::Packet(std::string requestData, const HttpHeaders& requestHeaders)
    : StackTrace(CallStack::Text()),
      SentDT(Now()),
      RequestHeaders(IndentedHeaders(requestHeaders)),
      RequestData(std::move(requestData)) {}

void Packet::ProcessResponse(const HttpResponse& response, std::string errorCode) {
    ErrorCode = std::move(errorCode);
    HTTPCode = response.status;
    ResponseHeaders = IndentedHeaders(response.headers);
    ResponseData = response.body;
    ReceivedDT = Now();
    // The cast drops the fraction: 15,999 ticks are recorded as 1 ms.
    Duration = std::chrono::duration_cast<std::chrono::milliseconds>(ReceivedDT - SentDT).count();
}

void Request::AddAttempt(const HttpRequest& webRequest, std::string requestData, const HttpHeaders& requestHeaders) {
    URL = webRequest.url;
    Method = webRequest.method;
    auto packet = std::make_shared<Packet>(std::move(requestData), requestHeaders);
    Attempts.push_back(packet);
    // The key is the object's address, so LogResponse must be given the very same HttpRequest
    // object, not a copy.
    AttemptLookup[&webRequest] = std::move(packet);
}

void Request::LogResponse(const HttpRequest& webRequest, const HttpResponse& response, std::string errorCode) {
    const auto found = AttemptLookup.find(&webRequest);
    if (found != AttemptLookup.end()) found->second->ProcessResponse(response, std::move(errorCode));
}

}  // namespace Online::NetworkManager
