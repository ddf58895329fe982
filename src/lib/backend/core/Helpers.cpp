/*
 * Turns epoch seconds into dates and server JSON into tab-indented log text. The rendering
 * recurses through nested values and appends everything to one string, the caller's or a local
 * one.
 */
#include "lib/backend/core/Helpers.h"

#include "lib/backend/core/LogID.h"

#include <algorithm>

namespace Ombrel::Solvane::Helpers {

namespace {

/// Writes an object or a list on lines of its own, and anything else as one line.
void AppendValue(const Json& value, int indentLevel, std::string& text) {
    if (!value.IsObject() && !value.IsArray()) {
        text += value.ToString() + "\n";
        return;
    }
    const std::string indent(indentLevel, '\t');
    text += indent + "{\n";
    for (const auto& [key, member] : value.Members()) {
        text += indent + "\t" + key + (member.IsObject() || member.IsArray() ? ": \n" : ": ");
        AppendValue(member, indentLevel + 1, text);
    }
    for (const Json& element : value.Elements()) {
        // Elements get the list's own level, not one deeper, so an object in a list opens its
        // brace level with the list's.
        AppendValue(element, indentLevel, text);
    }
    text += indent + "}\n";
}

}  // namespace

DateTime EpochTimeToUTCTime(std::int64_t seconds) {
    return DateTime::FromUnixSeconds(
        std::clamp(seconds, DateTime::MinValue().ToUnixSeconds(), DateTime::MaxValue().ToUnixSeconds()));
}

void LogResponse(const Json& data, int indentLevel, std::string* builder) {
    // Null writes nothing at all, neither to the caller's string nor to the log.
    if (data.IsNull()) {
        return;
    }
    std::string text;
    AppendValue(data, indentLevel, builder ? *builder : text);
    if (!builder) {
        Log::Info(LogID::SOLVANE, "{0}", text);
    }
}

}  // namespace Ombrel::Solvane::Helpers
