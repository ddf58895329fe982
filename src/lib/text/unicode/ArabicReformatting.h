#pragma once

#include "lib/text/unicode/BidiContext.h"

/// Joins Arabic letters by rewriting each into its presentation form. It works on one paragraph in logical order,
/// before levels are resolved, and keeps every position: a letter swallowed by a ligature becomes
/// `UnicodeData::NonChar`.
namespace Ombrel::UI::ArabicReformatting {

/// Both steps below, in order.
void Process(BidiContextSegment paragraph);

void LamAlefLigatures(BidiContextSegment paragraph);
void InitialMedialFinal(BidiContextSegment paragraph);

}  // namespace Ombrel::UI::ArabicReformatting
