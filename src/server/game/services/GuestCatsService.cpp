#include "server/game/rules/Guests.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Stalls.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// Sending visitors away early has a price, and fills every place with new ones. A visitor in a stall stays until the
/// breed is over, as she would past her time: sending her away by name is refused, and sending all leaves her.
void Release(Call& call, const std::vector<int>& catIds, bool named) {
    Rewards::Pay(call, "Release_Visitor");
    for (const int catId : catIds) {
        if (!Stalls::IsBreeding(call, catId)) {
            Guests::Dismiss(call, catId);
        } else if (named) {
            throw Refusal(GameError::CatIsBreeding, "This visitor is breeding");
        }
    }
    Guests::Refresh(call, Guests::Arrivals::FillEveryPlace);
}

}  // namespace

void AddGuestCatsService(Router& router) {
    router.Add("DELETE", "guest_cats", [](Call& call) { Guests::Refresh(call); });
    router.Add("PATCH", "guest_cats/{id}/release", [](Call& call) { Release(call, call.ids, true); });
    router.Add("PATCH", "guest_cats/all/release", [](Call& call) { Release(call, Guests::Visiting(call), false); });
}

}  // namespace Server
