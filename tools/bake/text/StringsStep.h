#pragma once

#include "bake/Bake.h"

namespace Bake {

/// Merges assets/strings/*.csv into one table for each language, and declares every key as a "text key". It refuses a
/// key given twice, a missing translation, and a translation whose parameters or markup would not show as intended.
void BakeStrings(Context& context);

/// Refuses markup that names an inline image, a colour or a style that the game does not have.
void CheckMarkupNames(Context& context);

}  // namespace Bake
