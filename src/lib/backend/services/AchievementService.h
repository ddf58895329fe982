#pragma once

#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane::Services {

struct Achievement {
    struct LocaleEntry {
        std::string Key;
        Json Value;
    };

    /// None for anything but an object. Throws for a malformed locale.
    static std::optional<Achievement> CreateFromDataTree(const Json& dataTree);
    /// One entry for each element; that of an element which is no object stays empty.
    static std::vector<LocaleEntry> ParseLocaleData(const Json& localeList);

    int Id = 0;
    int MessageId = 0;
    std::string Name;
    int AchievementID = 0;
    std::vector<LocaleEntry> Locales;
};

/// Lists the app's achievements and the player's, and awards them. Both lists are cached for the whole process; a
/// failed listing gives what the cache holds.
class AchievementService : public OnlineService {
public:
    std::string_view ServiceURLName() const override { return "achievement"; }
    std::string_view ServiceVersionString() const override { return "v2"; }

    Task<std::vector<Achievement>> GetAllAchievements(bool invalidateCache = false);
    Task<std::vector<Achievement>> GetUserAchievements(bool invalidateCache = false);

    /// Sends nothing when the player's cached list already holds it.
    Task<> AwardAchievementById(int achievementId);
    Task<> AwardAchievementByName(std::string achievementName);

private:
    struct Cache;

    static Cache& UserAchievements();
    Task<std::vector<Achievement>> List(std::string subPart, Cache* cache, bool invalidateCache);
    Task<> AwardAchievementRequest(std::string requestParameter, Json achievementIdentifier);
};

}  // namespace Ombrel::Solvane::Services
