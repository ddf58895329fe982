/*
 * Fills a dropdown with the distinct conversation ids of the in-person conversation table and
 * plays the chosen one. Enabling the page rebuilds the list, so the choice goes back to the first
 * entry. The dropdown's options and m_conversationIDs hold the same ids in the same order, which
 * lets LaunchConversation use the dropdown's value as an index into the ids.
 */
#include "game/debug/panels/DebugConversationsUI.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Dropdown.h"
#include "game/app/CoroutineManager.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/ConversationTables.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/tutorial/conversations/ConversationManager.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(DebugConversationsUI)

void DebugConversationsUI::Describe(Type<DebugConversationsUI>& type) {
    type.Base<DebugPage>()
        .Required("conversationDropdown", &DebugConversationsUI::m_conversationDropdown)
        .Method("LaunchConversation", &DebugConversationsUI::LaunchConversation);
}

std::vector<std::string> DebugConversationsUI::ConversationIDs(const std::vector<std::string>& stepIDs) {
    std::vector<std::string> ids;
    // Keeps the first occurrence of each id, so the steps a, b, a give a, b.
    for (const auto& id : stepIDs)
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    const auto localisation = Ombrel::Localisation::LocalisationManager::Instance();
    // Without a localisation manager the ids are compared by the invariant culture.
    const auto& culture = localisation ? localisation->CultureInfo() : Ombrel::Localisation::Culture::Invariant();
    std::stable_sort(ids.begin(), ids.end(),
                     [&](const std::string& a, const std::string& b) { return culture.Compare(a, b) < 0; });
    return ids;
}

void DebugConversationsUI::OnEnable() {
    RefreshDropdown();
}

void DebugConversationsUI::RefreshDropdown() {
    std::vector<std::string> steps;
    for (const auto& row : BalancingManager::Get<ConvoInPersonBalancingData>().Data())
        steps.push_back(row->ConversationID);
    m_conversationIDs = ConversationIDs(steps);
    m_conversationDropdown->SetOptions(m_conversationIDs);
    m_conversationDropdown->SetValueWithoutNotify(0);
}

void DebugConversationsUI::LaunchConversation() {
    const int index = m_conversationDropdown->Value();
    // With an empty table the value 0 is not below the size 0, so nothing is played.
    if (index >= 0 && index < static_cast<int>(m_conversationIDs.size())) {
        // Handed to the CoroutineManager rather than started on this page, whose menu is closed
        // just below.
        CoroutineManager::Instance()->RegisterScheduledEnumerator(
            ConversationManager::ShowConversation(m_conversationIDs[index], true, std::nullopt, {}, std::nullopt));
    }
    if (m_debugMenu) m_debugMenu->CloseDebug();
}
