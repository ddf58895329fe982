#include "server/game/rules/Guests.h"
#include "server/game/rules/Rewards.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// Sending visitors away early has a price, and fills every place with new ones.
void Release(Call& call, const std::vector<int>& catIds) {
    Rewards::Pay(call, "Release_Visitor");
    for (const int catId : catIds) Guests::Dismiss(call, catId);
    Guests::Refresh(call, Guests::Arrivals::FillEveryPlace);
}

}  // namespace

void AddGuestCatsService(Router& router) {
    router.Add("DELETE", "guest_cats", [](Call& call) { Guests::Refresh(call); });
    router.Add("PATCH", "guest_cats/{id}/release", [](Call& call) { Release(call, call.ids); });
    router.Add("PATCH", "guest_cats/all/release", [](Call& call) { Release(call, Guests::Visiting(call)); });
}

}  // namespace Server
