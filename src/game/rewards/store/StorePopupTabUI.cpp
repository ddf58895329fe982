/*
 * Holds what the store's sections share: their tab, jump position, drawing canvas and badge, and a
 * guard against repeated rebuilds.
 */
#include "game/rewards/store/StorePopupTabUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "game/hud/badges/Badges.h"

void StorePopupTabUI::Describe(Type<StorePopupTabUI>& type) {
    type.Optional("tab", &StorePopupTabUI::m_tab)
        .Required("quickJumpPosition", &StorePopupTabUI::m_quickJumpPosition)
        .Optional("canvas", &StorePopupTabUI::m_canvas)
        .Optional("sectionBadge", &StorePopupTabUI::m_sectionBadge);
}

// Touches the canvas only on a change; a section without one ignores the call.
void StorePopupTabUI::SetVisibleState(bool isVisible) {
    if (m_canvas && m_canvas->IsEnabled() != isVisible) m_canvas->SetEnabled(isVisible);
}

void StorePopupTabUI::ClearSectionBadge() {
    if (m_sectionBadge) m_sectionBadge->DisableAll();
}

// A true answer uses up the frame: a second call in frame 120 gets false.
bool StorePopupTabUI::ShouldRefresh() {
    if (m_lastRefreshFrame == Clock::FrameCount()) return false;
    m_lastRefreshFrame = Clock::FrameCount();
    return true;
}
