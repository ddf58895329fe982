#pragma once

#include "server/game/Call.h"

namespace Server {

/// Creates the player with what the settings and tables start everybody on: a wallet, energy, items, furnished rooms
/// and two cats.
void CreateNewPlayer(Call& call);

}  // namespace Server
