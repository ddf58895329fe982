#pragma once

#include <string>

/// Puts the Devanagari vowel sign I (U+093F), which is written after its consonants but drawn before them, in front of
/// the cluster it belongs to: a consonant with its nukta, and any consonants joined to it by a virama before it. The
/// text keeps its length and every other character its order. Conjuncts are not formed: a virama stays visible, which
/// reads correctly.
namespace Ombrel::UI::DevanagariReordering {

void MovePreBaseVowels(std::u16string& text);

}  // namespace Ombrel::UI::DevanagariReordering
