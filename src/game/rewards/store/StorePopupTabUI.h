#pragma once

#include "engine/scene/Component.h"
#include "game/app/params/StoreViewEnterParams.h"

class Badges;
class Canvas;
class RectTransform;
namespace Ombrel::FlatFlowManager {
class UIPopup;
}

/// One section of the store's page. The store refreshes every section when it opens and whenever it regains focus, and
/// tells each whether it is on screen, so that one out of sight can stop drawing.
class StorePopupTabUI : public Component {
public:
    static void Describe(Type<StorePopupTabUI>& type);

    virtual void Refresh() = 0;
    virtual void OnPopupLaunchedOver(const Handle<Ombrel::FlatFlowManager::UIPopup>& /*popup*/) {}
    virtual void OnFocusRegained() {}
    virtual void SetVisibleState(bool isVisible);

    StoreTabs Tab() const { return m_tab; }
    /// Jumps scroll the page so that this reaches the left edge.
    const Handle<RectTransform>& QuickJumpPosition() const { return m_quickJumpPosition; }
    void ClearSectionBadge();
    /// True at most once a frame, for sections whose rebuild may be asked for several times in one.
    bool ShouldRefresh();

protected:
    StoreTabs m_tab = StoreTabs::None;

private:
    Handle<RectTransform> m_quickJumpPosition;
    Handle<Canvas> m_canvas;
    Handle<Badges> m_sectionBadge;
    int m_lastRefreshFrame = -1;
};
