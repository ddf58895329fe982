/*
 * Wraps ICU's locale data as cultures that are made on first request and then kept, and tracks
 * which one is current on each thread. A scope swaps the thread's pointer and puts the old one
 * back when it ends, so scopes must end in reverse order of their making. Separators are read when
 * a culture is built, but the costlier collation rules wait for the first comparison.
 */
#include "lib/text/localisation/Culture.h"

#include "engine/base/Console.h"
#include "lib/text/localisation/LocalisationManager.h"

#include <unicode/coll.h>
#include <unicode/dcfmtsym.h>
#include <unicode/uchar.h>
#include <unicode/ures.h>
#include <map>
#include <utility>

namespace Ombrel::Localisation {
namespace {

constexpr std::string_view FallbackCulture = "en-US";

/// Scopes restore this as they end, so it needs no resetting between tests.
thread_local const Culture* t_currentCulture = nullptr;

/// Numbers are written with Western digits in every language, so the separators must be the ones that go with those.
icu::Locale LocaleOf(const std::string& code) {
    UErrorCode status = U_ZERO_ERROR;
    // The empty code, which `Invariant` passes, means the root locale, whose rules belong to no
    // one language.
    icu::Locale locale = code.empty() ? icu::Locale::getRoot() : icu::Locale(code.c_str());
    locale.setKeywordValue("numbers", "latn", status);
    return locale;
}

bool IsKnown(const std::string& code) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::LocalUResourceBundlePointer bundle(ures_open(nullptr, LocaleOf(code).getBaseName(), &status));
    // Falling back from "fr-FR" to "fr" still counts as known; only landing on the default locale
    // means that ICU has nothing for the code.
    return U_SUCCESS(status) && status != U_USING_DEFAULT_WARNING;
}

NumberSymbols NumberSymbolsOf(const std::string& code) {
    NumberSymbols numbers;
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(LocaleOf(code), status);
    if (U_FAILURE(status)) {
        return numbers;
    }

    const auto symbol = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
        std::string text;
        return symbols.getSymbol(which).toUTF8String(text);
    };
    numbers.decimalSeparator = symbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    numbers.groupSeparator = symbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol);
    // Indian numbers group by two beyond the first three digits, as in 12,34,567.
    if (code.ends_with("-IN")) {
        numbers.otherGroupSize = 2;
    }
    return numbers;
}

}  // namespace

struct Culture::Collator {
    std::unique_ptr<icu::Collator> Rules;
};

const Culture& Culture::Get(std::string_view code) {
    static std::map<std::string, Culture, std::less<>> cultures;
    if (const auto found = cultures.find(code); found != cultures.end()) {
        return found->second;
    }

    std::string name(code);
    if (!IsKnown(name)) {
        Console::Error(Format("Failed to get culture info for: {0}, falling back to 'en-US'", code));
        name = FallbackCulture;
    }
    // Stored under the requested code even when it fell back, so a second request finds it and
    // reports nothing. Map nodes never move, which keeps earlier references valid.
    return cultures.try_emplace(std::string(code), name).first->second;
}

const Culture& Culture::Invariant() {
    static const Culture invariant("");
    return invariant;
}

const Culture& Culture::Current() {
    return t_currentCulture ? *t_currentCulture : Invariant();
}

// `m_numbers` reads `m_name`, not the moved-from `code`, and so relies on `m_name` being declared
// first.
Culture::Culture(std::string code) : m_name(std::move(code)), m_numbers(NumberSymbolsOf(m_name)) {}

char16_t Culture::ToUpper(char16_t letter) const {
    // The general mapping would give a dotless "I".
    if (letter == u'i' && m_name.starts_with("tr-")) {
        return u'İ';
    }
    return static_cast<char16_t>(u_toupper(letter));
}

int Culture::Compare(std::string_view a, std::string_view b) const {
    UErrorCode status = U_ZERO_ERROR;
    if (!m_collator) {
        m_collator = std::make_shared<Collator>();
        m_collator->Rules.reset(icu::Collator::createInstance(LocaleOf(m_name), status));
    }
    // If ICU had no rules to give, the holder stays empty: creation is not tried again, and the
    // order is by bytes.
    return m_collator->Rules ? m_collator->Rules->compareUTF8(a, b, status) : a.compare(b);
}

std::string FormatShownList(std::string_view format, std::span<const FormatArg> args) {
    // Asks the manager and not `Current()`, so an enclosing `CultureScope` has no effect here.
    const auto localisation = LocalisationManager::Exists() ? LocalisationManager::Instance() : nullptr;
    return FormatList(format, args, (localisation ? localisation->CultureInfo() : Culture::Invariant()).Numbers());
}

CultureScope CultureScope::LocalCultureScope() {
    return CultureScope(LocalisationManager::Exists() ? LocalisationManager::Instance()->CultureInfo()
                                                      : Culture::Invariant());
}

// Keeps only the address, so the culture must outlive the scope.
CultureScope::CultureScope(const Culture& culture) : m_outer(std::exchange(t_currentCulture, &culture)) {}

CultureScope::~CultureScope() {
    t_currentCulture = m_outer;
}

}  // namespace Ombrel::Localisation
