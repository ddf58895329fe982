#pragma once

#include "engine/base/Format.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Ombrel::Localisation {

/// A locale's rules for numbers, letter case and alphabetical order. Cultures never change and live for the whole run.
class Culture {
public:
    /// The culture of a code such as "fr-FR". An unknown code is reported once and gives "en-US".
    static const Culture& Get(std::string_view code);
    static const Culture& Invariant();
    /// The culture of the innermost `CultureScope`; the invariant one outside any.
    static const Culture& Current();

    /// Prefer `Get`, which makes each culture only once.
    explicit Culture(std::string code);

    const std::string& Name() const { return m_name; }
    const NumberSymbols& Numbers() const { return m_numbers; }

    /// Letter for letter, so that the text keeps its length: "ß" stays as it is.
    char16_t ToUpper(char16_t letter) const;
    /// Negative, zero or positive as `a` comes before, with or after `b` in a dictionary.
    int Compare(std::string_view a, std::string_view b) const;

private:
    struct Collator;

    std::string m_name;
    NumberSymbols m_numbers;
    mutable std::shared_ptr<Collator> m_collator;
};

/// Numbers for the player to read, as the current language writes them: `FormatShown("{0:N0}", 1650)` is "1 650" in
/// French. Without localisation, the invariant way.
std::string FormatShownList(std::string_view format, std::span<const FormatArg> args);
template <class... Args>
std::string FormatShown(std::string_view format, const Args&... args) {
    return FormatShownList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

/// Makes a culture current for as long as it lives. Scopes nest strictly, so never hold one across a wait.
class [[nodiscard]] CultureScope {
public:
    /// The current language's culture, or the invariant one before localisation exists.
    static CultureScope LocalCultureScope();
    static CultureScope InvariantCultureScope() { return CultureScope(Culture::Invariant()); }
    static CultureScope CustomCultureScope(const Culture& culture) { return CultureScope(culture); }

    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;
    ~CultureScope();

private:
    explicit CultureScope(const Culture& culture);

    const Culture* m_outer;
};

}  // namespace Ombrel::Localisation
