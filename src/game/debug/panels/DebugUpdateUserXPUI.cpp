/*
 * Steps a player level and its XP up or down and sends the resulting pair to the server. The page
 * keeps the pair in a DebugXPLadder: the level and XP buttons pass changed numbers to Set, which
 * carries surplus or missing XP across levels, and Show redraws the texts from the result.
 * Enabling the page builds the ladder from the balancing table and loads the player's own values.
 * An XP update from the user manager loads them again and replaces an edit that was not sent.
 */
#include "game/debug/panels/DebugUpdateUserXPUI.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/UserLevelTable.h"
#include "game/debug/DebugMenuPopup.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/progression/level/UserXPComponent.h"
#include "lib/core/StringUtils.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugUpdateUserXPUI)

using Ombrel::Core::StringUtils::FormatThousandSeperator;

DebugXPLadder::DebugXPLadder(std::vector<Row> rows) : m_xpRequiredData(std::move(rows)) {
    // The last row gives the top level, and FindLevelRows takes index neighbours as the levels
    // below and above, so the rows have to come in ascending level order. An empty table gives a
    // top level of 1.
    m_maxLevel = m_xpRequiredData.empty() ? 1 : m_xpRequiredData.back().UserLevel;
}

DebugXPLadder DebugXPLadder::FromTable(const UserXPRequiredBalancingData& table) {
    std::vector<Row> rows;
    for (const auto& row : table.Data()) rows.push_back({row->UserLevel, row->XpRequired});
    return DebugXPLadder(std::move(rows));
}

void DebugXPLadder::Set(int level, int xp) {
    m_currentLevel = level;
    m_currentXP = xp;
    // The rows must be found first, because Normalise reads the requirements through the indices
    // stored here.
    FindLevelRows();
    Normalise();
}

std::optional<int> DebugXPLadder::NextRequirement() const {
    if (!m_nextLevelData) return std::nullopt;
    return m_xpRequiredData[*m_nextLevelData].XpRequired;
}

void DebugXPLadder::FindLevelRows() {
    // A level that the table lacks keeps the rows found before.
    for (std::size_t i = 0; i < m_xpRequiredData.size(); ++i) {
        if (m_xpRequiredData[i].UserLevel != m_currentLevel) continue;
        m_currentLevelData = i;
        m_prevLevelData = i > 0 ? std::optional(i - 1) : std::nullopt;
        m_nextLevelData = i + 1 < m_xpRequiredData.size() ? std::optional(i + 1) : std::nullopt;
        break;
    }
    // With no level below, negative XP has nowhere to fall, and with none above, positive XP has
    // nowhere to climb, so either becomes 0.
    if (m_currentXP < 0 && !m_prevLevelData) m_currentXP = 0;
    if (m_currentXP > 0 && !m_nextLevelData) m_currentXP = 0;
}

// With requirements 0, 100 and 150 for levels 1 to 3, level 1 with 120 XP climbs to level 2 with
// 20. Level 2 with -30 XP falls to level 1 with 70, since the cost given back is that of the level
// being left. Level 1 with 270 XP reaches level 3 with 20 over, which FindLevelRows cuts to 0.
void DebugXPLadder::Normalise() {
    // Testing for XP above 0 keeps a pair with 0 XP from climbing into a level whose requirement
    // is 0.
    while (m_currentXP > 0 && m_nextLevelData && m_currentXP >= m_xpRequiredData[*m_nextLevelData].XpRequired) {
        m_currentXP -= m_xpRequiredData[*m_nextLevelData].XpRequired;
        m_currentLevel = m_xpRequiredData[*m_nextLevelData].UserLevel;
        FindLevelRows();
    }
    while (m_currentXP < 0 && m_prevLevelData && m_currentLevelData) {
        m_currentXP += m_xpRequiredData[*m_currentLevelData].XpRequired;
        m_currentLevel = m_xpRequiredData[*m_prevLevelData].UserLevel;
        FindLevelRows();
    }
    if (m_currentLevel < 1) {
        m_currentLevel = 1;
        m_currentXP = 0;
    } else if (m_currentLevel > m_maxLevel) {
        m_currentLevel = m_maxLevel;
        m_currentXP = 0;
    }
    // The clamp may have changed the level, so the rows are looked up once more; otherwise
    // NextRequirement would answer for the old level.
    FindLevelRows();
}

void DebugUpdateUserXPUI::Describe(Type<DebugUpdateUserXPUI>& type) {
    type.Base<DebugPage>()
        .Required("levelValueText", &DebugUpdateUserXPUI::m_levelValueText)
        .Required("xpValueText", &DebugUpdateUserXPUI::m_xpValueText)
        .Required("totalFollowersText", &DebugUpdateUserXPUI::m_totalFollowersText)
        .Required("showLevelUpFlowToggle", &DebugUpdateUserXPUI::m_showLevelUpFlowToggle)
        .Method("IncrementLevel", &DebugUpdateUserXPUI::IncrementLevel)
        .Method("IncrementXP", &DebugUpdateUserXPUI::IncrementXP)
        .Method("ZeroXP", &DebugUpdateUserXPUI::ZeroXP)
        .Method("UpdateOnClick", &DebugUpdateUserXPUI::UpdateOnClick)
        .Method("CloseOnClick", &DebugUpdateUserXPUI::CloseOnClick);
}

void DebugUpdateUserXPUI::OnCreate() {
    DebugPage::OnCreate();
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnUserXPUpdated.Subscribe(this, &DebugUpdateUserXPUI::OnUserXPUpdated);
        m_subscribed = true;
    }
    m_showLevelUpFlowToggle->SetIsOnWithoutNotify(false);
}

void DebugUpdateUserXPUI::OnDestroy() {
    const auto* context = GameContext::Instance();
    if (m_subscribed && context && context->VOSKUserManager)
        context->VOSKUserManager->OnUserXPUpdated.Unsubscribe(this);
}

void DebugUpdateUserXPUI::OnEnable() {
    m_ladder = DebugXPLadder::FromTable(BalancingManager::Get<UserXPRequiredBalancingData>());
    TakePlayersLevel();
    Show();
}

void DebugUpdateUserXPUI::TakePlayersLevel() {
    if (const VOSKUser* user = VOSKUser::Current()) {
        m_ladder.Set(user->UserLevel(), user->UserXPTowardsNextLevel());
    } else {
        m_ladder.Set(1, 0);
    }
}

// The ladder follows the player even while the page is hidden; the texts can wait, as OnEnable
// draws them afresh.
void DebugUpdateUserXPUI::OnUserXPUpdated() {
    TakePlayersLevel();
    if (m_levelValueText->Object().IsActiveInHierarchy()) Show();
}

void DebugUpdateUserXPUI::Show() {
    m_levelValueText->SetText(FormatThousandSeperator(m_ladder.Level()) + " / " +
                              FormatThousandSeperator(m_ladder.MaxLevel()));
    std::string xp = FormatThousandSeperator(m_ladder.XP());
    // At the top level there is no next requirement, so the XP stands without a second number.
    if (const auto next = m_ladder.NextRequirement()) xp += " / " + std::to_string(*next);
    m_xpValueText->SetText(std::move(xp));
    const int followers =
        BalancingManager::Get<UserXPRequiredBalancingData>().ConvertLevelToTotalFollowers(m_ladder.Level()) +
        m_ladder.XP();
    m_totalFollowersText->SetText(FormatThousandSeperator(followers));
}

// A step outside the table is clamped by Normalise, which also drops the XP: one down from level 1
// with 40 XP gives level 1 with 0.
void DebugUpdateUserXPUI::IncrementLevel(int increment) {
    m_ladder.Set(m_ladder.Level() + increment, m_ladder.XP());
    Show();
}

void DebugUpdateUserXPUI::IncrementXP(int increment) {
    m_ladder.Set(m_ladder.Level(), m_ladder.XP() + increment);
    Show();
}

void DebugUpdateUserXPUI::ZeroXP() {
    m_ladder.Set(m_ladder.Level(), 0);
    Show();
}

void DebugUpdateUserXPUI::UpdateOnClick() {
    StartRoutine(UpdateOnClickCoroutine());
}

Routine DebugUpdateUserXPUI::UpdateOnClickCoroutine() {
    const bool levelUpFlow = m_showLevelUpFlowToggle->IsOn();
    const auto& frame = GameContext::Instance()->Frame;
    // Comes before the request, so that with the toggle off the frame is already paused while the
    // new XP is on its way.
    if (frame) frame->SetPauseXPRefresh(!levelUpFlow);
    {
        // The braces end the input scope once the wait is over, before the menu closes or the XP
        // view refreshes.
        const EnableInputScope scope(false, "", true, 0.5f);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugUserXPService>()->UpdateUserXP(m_ladder.Level(),
                                                                                                m_ladder.XP());
    }
    if (levelUpFlow) {
        if (m_debugMenu) m_debugMenu->CloseDebug();
    } else if (const auto level = frame ? frame->UserXpComponent().As<UserXPComponent>() : nullptr) {
        level->Refresh();
    }
    // Lifts the pause after either branch, and looks the frame up anew because it may have changed
    // during the wait. An early return added above would have to do this too.
    if (const auto& shownFrame = GameContext::Instance()->Frame) shownFrame->SetPauseXPRefresh(false);
}
