#pragma once

#include <map>
#include <optional>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "lib/backend/services/AchievementService.h"

class UserSagaMapNode;

/// Awards the back end's achievement "SagaMapNode-<id>" when the player first passes a node, if the back end defines
/// one by that name. It is `GameContext`'s `AchievementManager`.
class AchievementManager : public Component {
public:
    static std::string AchievementName(std::string_view nodeID) { return "SagaMapNode-" + std::string(nodeID); }

private:
    using Achievement = Ombrel::Solvane::Services::Achievement;

    void OnCreate() override;
    void OnDestroy() override;
    Task<> InitialiseAchievements();
    void OnNodeCompletedForTheFirstTime(const std::shared_ptr<UserSagaMapNode>& node);

    /// By name; none until the list has come.
    std::optional<std::map<std::string, Achievement, std::less<>>> m_achievements;
};
