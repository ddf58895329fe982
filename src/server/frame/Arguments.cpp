/*
 * Turns a request's body or query into JSON values by key and reads them out with checks of their
 * kind. A query holds only texts, so FromQuery sets m_allText, which lets the integer reads parse
 * a text; in a JSON body a number sent as text is refused. The reads report what is wrong through
 * Reject, which throws.
 */
#include "server/frame/Arguments.h"

#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "server/frame/WireJson.h"

#include <fmt/format.h>

namespace Server {

namespace {

// Being marked as never returning, it can end a method that owes a value without a return after
// it.
[[noreturn]] void Reject(std::string_view key, std::string_view expected) {
    throw BadArgument(fmt::format("\"{}\" must be {}", key, expected));
}

// 2147483647 passes and 2147483648 is refused, where a bare cast would change the value.
int Narrow(std::string_view key, std::int64_t value) {
    if (!std::in_range<int>(value)) {
        Reject(key, "a 32-bit integer");
    }
    return static_cast<int>(value);
}

}  // namespace

Arguments Arguments::FromJson(std::string_view text) {
    std::optional<Json> parsed = ParseStrictly(text);
    if (!parsed || !parsed->IsObject()) {
        throw BadArgument("The body is not a JSON object");
    }
    Arguments arguments;
    arguments.m_values = std::move(parsed->AsObject());
    return arguments;
}

Arguments Arguments::FromQuery(std::string_view query) {
    if (!Utf::IsValid(query)) {
        throw BadArgument("The query is not UTF-8");
    }
    Arguments arguments;
    arguments.m_allText = true;
    for (const std::string& pair : Strings::Split(query, '&', Strings::EmptyPieces::Skip)) {
        const std::size_t equals = pair.find('=');
        // Only the first equals sign separates, so a=b=c gives a the text b=c. Without one, the
        // whole piece is the key and its text is empty.
        arguments.m_values.Set(Strings::UrlDecode(pair.substr(0, equals)),
                               equals == std::string::npos ? "" : Strings::UrlDecode(pair.substr(equals + 1)));
    }
    return arguments;
}

int Arguments::Int(std::string_view key) const {
    return Narrow(key, Long(key));
}

std::int64_t Arguments::Long(std::string_view key) const {
    const Json& value = m_values[key];
    if (value.IsInteger()) {
        return value.AsLong();
    }
    if (const auto parsed = Strings::ParseLong(value.StringOr()); parsed && m_allText) {
        return *parsed;
    }
    Reject(key, "an integer");
}

double Arguments::Real(std::string_view key) const {
    if (!m_values[key].IsNumber()) {
        Reject(key, "a number");
    }
    return m_values[key].AsDouble();
}

const std::string& Arguments::Text(std::string_view key) const {
    if (!m_values[key].IsString()) {
        Reject(key, "a text");
    }
    // The reference is into m_values, so it must not outlive these arguments.
    return m_values[key].AsString();
}

bool Arguments::Flag(std::string_view key) const {
    const Json& value = m_values[key];
    if (value.IsNull() || value.IsBool()) {
        return value.BoolOr(false);
    }
    if (const auto parsed = Strings::ParseBool(value.StringOr())) {
        return *parsed;
    }
    Reject(key, "true or false");
}

std::vector<int> Arguments::Ints(std::string_view key) const {
    if (!m_values[key].IsArray()) {
        Reject(key, "a list");
    }
    std::vector<int> values;
    for (const Json& element : m_values[key].AsArray()) {
        // One wrong element refuses the whole list; an empty list is accepted.
        if (!element.IsInteger()) {
            Reject(key, "a list of integers");
        }
        values.push_back(Narrow(key, element.AsLong()));
    }
    return values;
}

Arguments Arguments::Object(std::string_view key) const {
    if (!m_values[key].IsObject()) {
        Reject(key, "an object");
    }
    // A copy, which can outlive its parent. Its m_allText stays false, so integers inside must be
    // JSON numbers.
    Arguments nested;
    nested.m_values = m_values[key].AsObject();
    return nested;
}

}  // namespace Server
