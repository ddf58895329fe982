#pragma once

#include "bake/Bake.h"
#include "game/balancing/BalancingData.h"

namespace Bake {

/// The authored tables, for steps that check their own content against the rows. Usable from the `Assemble` phase on.
std::unique_ptr<BalancingData> ReadBalancing(const Context& context);

/// Imports and validates assets/balancing, and writes the server's export and the gene definitions.
void BakeBalancing(Context& context);
/// Refuses a row whose name or description is missing from assets/strings.
void CheckBalancingTexts(Context& context);

}  // namespace Bake
