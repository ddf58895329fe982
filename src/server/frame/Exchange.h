#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Server {

/// One HTTP request exactly as it arrived: signatures are checked over these bytes.
struct RawRequest {
    std::string method;
    /// The path with its query, undecoded.
    std::string target;
    /// By lower-case name.
    std::map<std::string, std::string, std::less<>> headers;
    std::string body;

    std::string_view Path() const { return std::string_view(target).substr(0, target.find('?')); }

    std::string_view Query() const {
        const std::size_t mark = target.find('?');
        return mark == std::string::npos ? std::string_view() : std::string_view(target).substr(mark + 1);
    }

    /// Empty when the header is absent.
    std::string_view Header(std::string_view name) const {
        const auto found = headers.find(name);
        return found == headers.end() ? std::string_view() : found->second;
    }
};

struct RawReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    /// Bytes that go before `body`, shared by every reply that sends them, so that none copies them: the balancing
    /// tables, which make up most of a login.
    std::shared_ptr<const std::string> sharedStart = {};

    /// The whole body as one text.
    std::string Text() const { return sharedStart ? *sharedStart + body : body; }
};

}  // namespace Server
