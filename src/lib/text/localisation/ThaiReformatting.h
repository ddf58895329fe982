#pragma once

#include <span>
#include <string>

/// Stacks Thai vowel and tone marks for fonts that have no positioning tables, by swapping them for the shifted glyphs
/// which such fonts keep at U+F700 to U+F71A. The text keeps its length. Noto has no such glyphs, so the game's own
/// text does not pass through here.
namespace Ombrel::Localisation::ThaiReformatting {

std::u16string FixThaiVowel(std::u16string text);
void FixThaiVowelInPlace(std::span<char16_t> text);

}  // namespace Ombrel::Localisation::ThaiReformatting
