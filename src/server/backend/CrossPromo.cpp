#include "server/backend/BackEndCall.h"

#include <algorithm>

// The back end knows the maker's other games only from its settings: without any, it promotes nothing.

namespace Server {

namespace {

/// The promotion after the one that the player closed last, so that each is shown in turn.
Json::Object Promotion(BackEndCall& call) {
    const auto& promotions = call.settings.crossPromotions;
    if (promotions.empty()) return {};
    const int lastId = call.arguments.Has("last_id") ? call.arguments.Int("last_id") : 0;
    const auto last = std::ranges::find(promotions, lastId, &CrossPromotion::id);
    const CrossPromotion& next =
        last == promotions.end() || std::next(last) == promotions.end() ? promotions.front() : *std::next(last);
    return {{"ResponseObject", Json::Object{{"url", next.url}, {"id", next.id}}}};
}

}  // namespace

void AddCrossPromo(BackEndOperations& operations) {
    operations["/services/xpromo/xpromo/"] = {Access::Unsigned, Promotion};
}

}  // namespace Server
