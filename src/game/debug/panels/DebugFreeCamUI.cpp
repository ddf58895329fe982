/*
 * Registers the page's three button handlers by name with the type system, on top of what
 * DebugPage itself describes.
 */
#include "game/debug/panels/DebugFreeCamUI.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(DebugFreeCamUI)

void DebugFreeCamUI::Describe(Type<DebugFreeCamUI>& type) {
    type.Base<DebugPage>()
        .Method("ChangeCatOnClick", &DebugFreeCamUI::ChangeCatOnClick)
        .Method("ChangeAnimOnClick", &DebugFreeCamUI::ChangeAnimOnClick)
        .Method("ZoomOnCat", &DebugFreeCamUI::ZoomOnCat);
}
