#include "game/balancing/table/Version.h"

#include "engine/base/Strings.h"

#include <fmt/format.h>
#include <algorithm>
#include <limits>
#include <stdexcept>

std::optional<Version> Version::TryParse(std::string_view text) {
    const auto parts = Strings::Split(text, '.');
    Version version(0, 0);
    if (parts.size() < 2 || parts.size() > version.m_parts.size()) {
        return std::nullopt;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        version.m_parts[i] = Strings::ParseInt(parts[i]).value_or(-1);
        if (version.m_parts[i] < 0) {
            return std::nullopt;
        }
    }
    return version;
}

Version Version::Parse(std::string_view text) {
    if (const auto version = TryParse(text)) {
        return *version;
    }
    throw std::invalid_argument(fmt::format("Unable to parse {0} as version", text));
}

int Version::PackText(std::string_view text) {
    auto parts = Strings::Split(text, '.');
    parts.resize(3);
    int64_t packed = 0;
    for (const auto& part : parts) {
        packed = packed * 1000 + Strings::ParseInt(part).value_or(0);
    }
    return static_cast<int>(std::clamp<int64_t>(packed, 0, std::numeric_limits<int>::max()));
}

std::string Version::UnpackText(int packed) {
    return fmt::format("{0}.{1}.{2}", packed / 1'000'000, packed % 1'000'000 / 1000, packed % 1000);
}

std::string Version::ToString() const {
    std::string text = std::to_string(m_parts[0]);
    for (size_t i = 1; i < m_parts.size() && m_parts[i] != Missing; ++i) {
        text += fmt::format(".{}", m_parts[i]);
    }
    return text;
}
