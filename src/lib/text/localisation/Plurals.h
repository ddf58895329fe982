#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A counted text names a form for each kind of count its language tells apart, "other" last:
// "one=Up to {0} cat|other=Up to {0} cats". The count is the text's first parameter that is a number.

namespace Ombrel::Localisation {

/// The kinds of count that languages tell apart, by the common names of the forms.
enum class PluralForm { Zero, One, Two, Few, Many, Other };

struct PluralText {
    PluralForm Form;
    std::string Text;
};

/// The form a language gives a whole count: English and most languages tell one from other, French counts 0 and 1 as
/// one, and Arabic has all six.
PluralForm PluralFormOf(std::string_view language, std::int64_t count);

/// The forms of a counted text, the last of them "other"; none for a plain text or one whose forms are malformed.
std::optional<std::vector<PluralText>> ReadPluralForms(std::string_view text);

/// Whether the text is written as counted, well formed or not.
bool LooksCounted(std::string_view text);

/// The text of the form, or of "other" where the text has no such form.
const std::string& TextFor(const std::vector<PluralText>& forms, PluralForm form);

}  // namespace Ombrel::Localisation
