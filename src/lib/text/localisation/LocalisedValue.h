#pragma once

#include "engine/base/Format.h"

#include <concepts>
#include <string>
#include <utility>
#include <vector>

namespace Ombrel::Localisation {

/// A text key with its parameters, carried untranslated until it is shown: `LocalisedValue("cat.level", 7)`. Pass these
/// around in place of finished text, so that a change of language reaches what is already on screen.
class LocalisedValue {
public:
    LocalisedValue() = default;
    LocalisedValue(const char* key) : m_key(key) {}
    LocalisedValue(std::string key, std::vector<FormatArg> values = {})
        : m_key(std::move(key)), m_values(std::move(values)) {}

    template <class First, class... Rest>
        requires(!std::same_as<First, std::vector<FormatArg>>)
    LocalisedValue(std::string key, const First& first, const Rest&... rest)
        : m_key(std::move(key)), m_values{FormatArg(first), FormatArg(rest)...} {}

    const std::string& Key() const { return m_key; }
    const std::vector<FormatArg>& Params() const { return m_values; }
    bool IsValid() const { return !m_key.empty(); }

    /// The text in the current language.
    std::string ToString() const;

    bool operator==(const LocalisedValue&) const = default;

private:
    std::string m_key;
    std::vector<FormatArg> m_values;
};

}  // namespace Ombrel::Localisation

using Ombrel::Localisation::LocalisedValue;
