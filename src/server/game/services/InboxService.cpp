#include "server/game/services/Services.h"

namespace Server {

namespace {

// The client asks for its inbox before it logs in, so this must not need the player to exist.
// TODO(events): messages and gifts.
void List(Call& call) {
    call.reply["inbox_messages"] = Json::Array();
}

}  // namespace

void AddInboxService(Router& router) {
    router.AddLogin("GET", "inbox/login", List);
    router.Add("GET", "inbox", List);
}

}  // namespace Server
