#pragma once

#include <optional>
#include <vector>

#include "engine/async/Routine.h"
#include "game/debug/DebugPage.h"

class Toggle;
class UserXPRequiredBalancingData;

namespace Ombrel::UI {
class SmartText;
}

/// A player level and the XP towards the next one, kept consistent with the level table: XP beyond a level's
/// requirement climbs to the next level, XP below zero falls to the one before, and the level stays within the table.
class DebugXPLadder {
public:
    struct Row {
        int UserLevel;
        /// From the level below to this one.
        int XpRequired;
    };

    explicit DebugXPLadder(std::vector<Row> rows = {});
    static DebugXPLadder FromTable(const UserXPRequiredBalancingData& table);

    /// Takes the pair and normalises it.
    void Set(int level, int xp);
    int Level() const { return m_currentLevel; }
    int XP() const { return m_currentXP; }
    int MaxLevel() const { return m_maxLevel; }
    /// The next level's requirement; none at the top of the table.
    std::optional<int> NextRequirement() const;

private:
    void FindLevelRows();
    void Normalise();

    std::vector<Row> m_xpRequiredData;
    int m_currentLevel = 1;
    int m_currentXP = 0;
    int m_maxLevel = 1;
    std::optional<std::size_t> m_currentLevelData, m_prevLevelData, m_nextLevelData;
};

/// The page that chooses a player level and the XP towards the next one, shows the follower total they make, and
/// sets the account to them through the admin interface.
class DebugUpdateUserXPUI : public DebugPage {
public:
    static void Describe(Type<DebugUpdateUserXPUI>& type);

    void IncrementLevel(int increment);
    void IncrementXP(int increment);
    void ZeroXP();
    void UpdateOnClick();
    void CloseOnClick() { Close(); }

    const DebugXPLadder& Ladder() const { return m_ladder; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnUserXPUpdated();
    void TakePlayersLevel();
    void Show();
    Routine UpdateOnClickCoroutine();

    Handle<Ombrel::UI::SmartText> m_levelValueText, m_xpValueText, m_totalFollowersText;
    Handle<Toggle> m_showLevelUpFlowToggle;
    DebugXPLadder m_ladder;
    bool m_subscribed = false;
};
