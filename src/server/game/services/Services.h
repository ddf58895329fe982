#pragma once

#include "server/game/Router.h"

// The game server's services, one to a file. To add one, declare it here and call it from GameServer's constructor.

namespace Server {

void AddInboxService(Router& router);
void AddUsersService(Router& router, Database& database);

}  // namespace Server
