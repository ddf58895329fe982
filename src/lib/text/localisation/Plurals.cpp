/*
 * Splits a counted text into its plural forms and picks the one that a count takes in a language.
 * ReadPluralForms yields the forms, PluralFormOf turns a count into a form, and TextFor brings the
 * two together. Reading is strict, so that TextFor can fall back on the last form.
 */
#include "lib/text/localisation/Plurals.h"

#include "engine/base/Strings.h"

#include <algorithm>
#include <array>

namespace Ombrel::Localisation {
namespace {

constexpr std::array<std::pair<std::string_view, PluralForm>, 6> FormNames{{
    {"zero", PluralForm::Zero},
    {"one", PluralForm::One},
    {"two", PluralForm::Two},
    {"few", PluralForm::Few},
    {"many", PluralForm::Many},
    {"other", PluralForm::Other},
}};

std::optional<PluralForm> FormNamed(std::string_view name) {
    const auto found = std::ranges::find(FormNames, name, &std::pair<std::string_view, PluralForm>::first);
    return found != FormNames.end() ? std::optional(found->second) : std::nullopt;
}

PluralForm Arabic(std::int64_t count) {
    // Counts above 2 go by their last two digits: 103 gives 3 and so Few, 111 gives 11 and so
    // Many, while 100 to 102 fit neither range and are Other.
    const std::int64_t hundreds = count % 100;
    if (count == 0) return PluralForm::Zero;
    if (count == 1) return PluralForm::One;
    if (count == 2) return PluralForm::Two;
    if (hundreds >= 3 && hundreds <= 10) return PluralForm::Few;
    if (hundreds >= 11) return PluralForm::Many;
    return PluralForm::Other;
}

}  // namespace

PluralForm PluralFormOf(std::string_view language, std::int64_t count) {
    count = count < 0 ? -count : count;
    if (language == "arabic") return Arabic(count);
    if (language == "french") return count <= 1 ? PluralForm::One : PluralForm::Other;
    return count == 1 ? PluralForm::One : PluralForm::Other;
}

bool LooksCounted(std::string_view text) {
    const auto equals = text.find('=');
    return equals != std::string_view::npos && FormNamed(text.substr(0, equals)).has_value();
}

std::optional<std::vector<PluralText>> ReadPluralForms(std::string_view text) {
    if (!LooksCounted(text)) return std::nullopt;
    std::vector<PluralText> forms;
    for (const std::string_view part : Strings::Split(text, '|')) {
        const auto equals = part.find('=');
        const auto form = equals == std::string_view::npos ? std::nullopt : FormNamed(part.substr(0, equals));
        // An unknown name or a form given twice rejects the whole text, not just that part.
        if (!form || std::ranges::find(forms, *form, &PluralText::Form) != forms.end()) return std::nullopt;
        forms.push_back({*form, std::string(part.substr(equals + 1))});
    }
    // LooksCounted has found a valid first name, so the list is not empty here.
    if (forms.back().Form != PluralForm::Other) return std::nullopt;
    return forms;
}

// The reference points into the forms, which must outlive it and must not be empty.
const std::string& TextFor(const std::vector<PluralText>& forms, PluralForm form) {
    const auto found = std::ranges::find(forms, form, &PluralText::Form);
    return found != forms.end() ? found->Text : forms.back().Text;
}

}  // namespace Ombrel::Localisation
