/*
 * Ties a page to its debug menu: the one its data names, else the nearest above it, and closing
 * asks that menu for page 0.
 */
#include "game/debug/DebugPage.h"

#include "engine/assets/Type.h"
#include "game/debug/DebugMenuPopup.h"

VELMORA_TYPE(DebugPage)

void DebugPage::Describe(Type<DebugPage>& type) {
    type.Optional("title", &DebugPage::m_title)
        .Optional("debugMenu", &DebugPage::m_debugMenu)
        .Method("Close", &DebugPage::Close);
}

void DebugPage::OnCreate() {
    if (!m_debugMenu) m_debugMenu = GetComponentInParent<DebugMenuPopup>(Inactive::Include);
}

void DebugPage::Close() {
    if (m_debugMenu) m_debugMenu->SetCurrentDebugMenu(0);
}
