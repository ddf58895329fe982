#pragma once

#include "server/game/Call.h"

/// Which prop stands in which furniture spot of the sanctuary.
namespace Server::Layout {

bool IsPlaced(Call& call, int propId);
/// Whether the spot takes that kind of prop.
bool Fits(Call& call, int spaceId, int propId);

/// The player must own the prop, and the spot accept it. A prop stands in one spot only, so it leaves any other,
/// which is then empty.
void Place(Call& call, int spaceId, int propId);
/// The spot stays empty, with -1 for its prop, rather than showing its placeholder again.
void Clear(Call& call, int spaceId);

void Send(Call& call);

}  // namespace Server::Layout
