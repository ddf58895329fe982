#pragma once

#include <string>
#include <string_view>

// Upper-casing of words that a player reads, by the rules of `Culture::Current()`.

namespace Ombrel::Localisation {

namespace CulturedCapitaliseFormatter {

/// In Greek, only the first letter of a word keeps its accent.
std::string ToUpper(std::string_view text);

}  // namespace CulturedCapitaliseFormatter

namespace RichTextCapitalise {

/// Leaves markup as it is, since image and colour keys are case-sensitive.
std::string ToUpperRichText(std::string_view text);

}  // namespace RichTextCapitalise

}  // namespace Ombrel::Localisation
