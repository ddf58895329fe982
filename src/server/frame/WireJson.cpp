/*
 * Turns JSON text into a Json under strict rules, and a Json into compact text for the client. For
 * reading, the nlohmann parser checks the grammar and sends events to a builder, which keeps the
 * containers still open on a stack and ends the parse by returning false. Writing walks the value
 * recursively and appends to one string. The lookup of a raw member builds no tree: it steps over
 * strings and brackets alone, so it relies on its caller to pass a well-formed object.
 */
#include "server/frame/WireJson.h"

#include "engine/base/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace Server {

namespace {

// Counts the containers open at once: 32 nested arrays are accepted, and the 33rd makes `Open`
// return false. This also bounds how deep `Write` recurses into a parsed tree.
constexpr std::size_t MaxDepth = 32;

// Builds a Json from the validating parser's events.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json TakeResult() { return std::move(m_root); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    // The parser reports integers without a minus sign here. 9223372036854775807 still fits a
    // signed 64-bit number; one more ends the parse instead of wrapping to a negative.
    bool number_unsigned(number_unsigned_t value) override { return std::in_range<std::int64_t>(value) && Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override { return false; }

    bool key(string_t& name) override {
        // Kept beside the open object until its value is complete. A nested object has an entry
        // and a key of its own, so it cannot overwrite this one.
        m_open.back().nextKey = std::move(name);
        return true;
    }

private:
    struct Container {
        Json value;
        std::string nextKey;
    };

    bool Open(Json container) {
        m_open.push_back({std::move(container), {}});
        return m_open.size() <= MaxDepth;
    }

    bool Close() {
        // Taken off the stack before it is added, so that `Add` finds the parent on top, or an
        // empty stack when this was the outermost value.
        Json finished = std::move(m_open.back().value);
        m_open.pop_back();
        return Add(std::move(finished));
    }

    bool Add(Json value) {
        if (m_open.empty()) {
            m_root = std::move(value);
        } else if (Container& parent = m_open.back(); parent.value.IsArray()) {
            parent.value.Append(std::move(value));
        } else {
            parent.value.AsObject().Set(std::move(parent.nextKey), std::move(value));
        }
        return true;
    }

    Json m_root;
    std::vector<Container> m_open;
};

// Just past the string whose opening quote is at `at`.
std::size_t EndOfString(std::string_view text, std::size_t at) {
    for (++at; at < text.size() && text[at] != '"'; ++at) {
        // Steps over the character after a backslash, so the escaped quote in "a\"b" does not end
        // the string.
        at += text[at] == '\\' ? 1 : 0;
    }
    return std::min(at + 1, text.size());
}

// The comma or bracket that follows the value beginning at `at`.
std::size_t EndOfValue(std::string_view text, std::size_t at) {
    int depth = 0;
    while (at < text.size()) {
        const char character = text[at];
        const bool closes = character == '}' || character == ']';
        // In [1,2],"b":3 the first comma is at depth 1 and is passed; the one after the bracket is
        // at depth 0 and ends the value.
        if (depth == 0 && (closes || character == ',')) {
            break;
        }
        depth += character == '{' || character == '[' ? 1 : closes ? -1 : 0;
        at = character == '"' ? EndOfString(text, at) : at + 1;
    }
    return at;
}

void WriteReal(const Json& value, std::string& out) {
    if (!std::isfinite(value.AsDouble())) {
        throw std::range_error("JSON cannot hold a number that is not finite");
    }
    std::string text = value.Dump();
    if (text.find('.') == std::string::npos) {
        // The point goes before an exponent, so 1e+20 becomes 1.0e+20. Without one the search
        // gives npos, which `min` turns into the end: 5 becomes 5.0.
        text.insert(std::min(text.find_first_of("eE"), text.size()), ".0");
    }
    out += text;
}

void Write(const Json& value, std::string& out) {
    bool first = true;
    switch (value.GetKind()) {
        case Json::Kind::Null: out += "null"; break;
        case Json::Kind::Bool: out += value.AsBool() ? "true" : "false"; break;
        // Most values of a reply are such numbers: written in place, where a dump of each would be a text of its own.
        case Json::Kind::Integer:
            // A negative one may be an unsigned number past the signed ones, which the dump writes as it is.
            if (const std::int64_t number = value.AsLong(); number >= 0 || value == Json(number)) {
                out += fmt::format_int(number).c_str();
            } else {
                out += value.Dump();
            }
            break;
        case Json::Kind::Real: WriteReal(value, out); break;
        case Json::Kind::Written: out += value.AsWritten().Text(); break;
        case Json::Kind::String: AppendJsonText(out, value.AsString()); break;
        case Json::Kind::Array:
            out += '[';
            for (const Json& element : value.AsArray()) {
                if (!std::exchange(first, false)) out += ',';
                Write(element, out);
            }
            out += ']';
            break;
        case Json::Kind::Object:
            out += '{';
            for (const auto& [key, member] : value.AsObject()) {
                if (!std::exchange(first, false)) out += ',';
                AppendJsonText(out, key);
                out += ':';
                Write(member, out);
            }
            out += '}';
            break;
    }
}

}  // namespace

std::optional<Json> ParseStrictly(std::string_view text) {
    TreeBuilder builder;
    // Text left over after the first value also fails the parse, and whatever was built by then is
    // dropped with the builder.
    if (!nlohmann::json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return builder.TakeResult();
}

std::optional<std::string_view> RawMember(std::string_view object, std::string_view key) {
    constexpr std::string_view WhiteSpace = " \t\r\n";
    // Each turn begins at the opening quote of a key of the outer object, because the value before
    // it was skipped whole. In {"a":{"b":1},"b":2} a search for b passes the inner one and gives
    // 2.
    for (std::size_t at = object.find('"'); at != std::string_view::npos; at = object.find('"', at)) {
        const std::size_t keyEnd = EndOfString(object, at);
        const std::size_t start = object.find_first_not_of(WhiteSpace, object.find(':', keyEnd) + 1);
        const std::size_t end = EndOfValue(object, start);
        if (object.substr(at + 1, keyEnd - at - 2) == key) {
            // A view into the caller's text, valid only as long as that is. For {"ab": 7 } the
            // value starts at 7 and ends at 9, and cutting the trailing space leaves one
            // character.
            return object.substr(start, object.find_last_not_of(WhiteSpace, end - 1) + 1 - start);
        }
        at = end;
    }
    return std::nullopt;
}

std::string WriteForClient(const Json& value) {
    std::string text;
    Write(value, text);
    return text;
}

Json WrittenForClient(const Json& value) {
    return JsonWritten(WriteForClient(value));
}

}  // namespace Server
