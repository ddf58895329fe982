/*
 * Serves the balancing tables over GET, passing the request's ignore_version to them.
 */
#include "server/game/services/Services.h"

namespace Server {

void AddBalancingService(Router& router) {
    router.Add("GET", "balancing",
               [](Call& call) { call.tables.Send(call.reply, call.arguments.Long("ignore_version")); });
}

}  // namespace Server
