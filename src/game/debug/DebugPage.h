#pragma once

#include <string>

#include "engine/scene/Component.h"

class DebugMenuPopup;

/// A page of the debug menu, on the page's root object: its title, which labels its button on the menu's first page,
/// and the way back. A panel derives from it; docs/debug.md says how one is added.
class DebugPage : public Component {
public:
    static void Describe(Type<DebugPage>& type);

    /// A key of the debug strings.
    const std::string& Title() const { return m_title; }
    /// Back to the menu's first page.
    void Close();

protected:
    void OnCreate() override;

    Handle<DebugMenuPopup> m_debugMenu;

private:
    std::string m_title;
};
