/*
 * Holds the one cat reward event that all callers of `OnCatRewarded` share.
 */
#include "game/model/IInboxNews.h"

#include "engine/base/Statics.h"

namespace {

Resettable<Event<std::shared_ptr<const CatData>>> s_onCatRewarded;

}  // namespace

Event<std::shared_ptr<const CatData>>& IInboxNews::OnCatRewarded() {
    return *s_onCatRewarded;
}
