#pragma once

#include <string>
#include <vector>

#include "game/debug/DebugPage.h"

class Dropdown;

/// The page that plays any in-person conversation at once, over the game, and closes the menu.
class DebugConversationsUI : public DebugPage {
public:
    static void Describe(Type<DebugConversationsUI>& type);

    /// Each id once, however many steps it has, in dictionary order.
    static std::vector<std::string> ConversationIDs(const std::vector<std::string>& stepIDs);

    void LaunchConversation();

    const std::vector<std::string>& IDs() const { return m_conversationIDs; }

protected:
    void OnEnable() override;

private:
    void RefreshDropdown();

    Handle<Dropdown> m_conversationDropdown;
    std::vector<std::string> m_conversationIDs;
};
