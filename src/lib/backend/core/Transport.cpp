#include "lib/backend/core/Transport.h"

#include "engine/async/Waits.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"

namespace Ombrel::Transport {

namespace {

constexpr std::size_t MaxLoggedLength = 2000;

bool IsLoopback(std::string_view authority) {
    // Everything after the host must be a port: "localhost:80@example.com" is example.com.
    const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    const std::string_view host = authority.substr(0, hostEnd);
    if (authority.find_first_not_of(":0123456789", host.size()) != std::string_view::npos) return false;
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

bool IsSecret(std::string_view key, const Json& value) {
    const std::string name = Strings::ToLower(key);
    // A text payload is the save snapshot, which holds the stored login.
    return value.IsString() && (name.ends_with("token") || name == "session_id" || name == "payload" ||
                                name == "signature" || name == "salt");
}

void AppendRedacted(std::string& text, const Json& value) {
    const char* separator = "";
    if (value.IsObject()) {
        text += '{';
        for (const auto& [key, member] : value.AsObject()) {
            if (text.size() > MaxLoggedLength) return;
            text.append(std::exchange(separator, ",")).append(Json(key).Dump()).append(":");
            if (IsSecret(key, member)) {
                text += "\"<redacted>\"";
            } else {
                AppendRedacted(text, member);
            }
        }
        text += '}';
    } else if (value.IsArray()) {
        text += '[';
        for (const Json& element : value.AsArray()) {
            if (text.size() > MaxLoggedLength) return;
            text += std::exchange(separator, ",");
            AppendRedacted(text, element);
        }
        text += ']';
    } else {
        text += value.Dump();
    }
}

}  // namespace

bool IsSafeAddress(std::string_view url) {
    constexpr std::string_view PlainScheme = "http://";
    const std::string address = Strings::ToLower(url);
    if (!address.starts_with(PlainScheme)) return address.starts_with("https://");
    const std::string_view rest = std::string_view(address).substr(PlainScheme.size());
    return IsLoopback(rest.substr(0, rest.find_first_of("/?#")));
}

Task<HttpResponse> Send(HttpRequest request) {
    if (!IsSafeAddress(request.url)) {
        co_await NextFrame();
        co_return HttpResponse{.result = HttpResponse::Result::ConnectionError,
                               .error = "Only HTTPS is allowed beyond this machine"};
    }
    const std::shared_ptr<HttpTransfer> transfer = Http::Send(std::move(request));
    co_await WaitUntil([transfer] { return transfer->IsDone(); });
    co_return transfer->Response();
}

std::string MixKey(std::string_view secret, std::string_view constant) {
    std::string key(secret.size(), '\0');
    std::ranges::transform(secret, constant, key.begin(), std::bit_xor<char>());
    return key;
}

std::string QueryText(const Json& value) {
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    return value.IsNull() ? "" : value.ToString();
}

std::string Redacted(const Json& value) {
    std::string text;
    AppendRedacted(text, value);
    if (text.size() <= MaxLoggedLength) return text;
    return std::string(Utf::Truncate16(text, MaxLoggedLength)) + "...";
}

float AttemptTimes::RunTime() const {
    if (StartTime != NotYet && StartTime <= EndTime) return EndTime - StartTime;
    return StartTime > 0 ? static_cast<float>(Http::TimeOutSeconds()) - StartTime : 0;
}

int GrowingTimeout(float baseSeconds, int attempt, int maxIncreases) {
    const auto increases = static_cast<float>(std::min(attempt, maxIncreases));
    return static_cast<int>(std::ceil(baseSeconds + baseSeconds * 0.5f * increases));
}

}  // namespace Ombrel::Transport
