#pragma once

#include "game/debug/DebugPage.h"

/// The free camera page: buttons to change the cat in view, its animation, and to zoom on it. No camera follows them
/// yet, so each press changes nothing; Back returns to the menu's first page.
class DebugFreeCamUI : public DebugPage {
public:
    static void Describe(Type<DebugFreeCamUI>& type);

    void ChangeCatOnClick() {}
    void ChangeAnimOnClick() {}
    void ZoomOnCat() {}
};
