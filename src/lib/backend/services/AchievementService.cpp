#include "lib/backend/services/AchievementService.h"

#include "engine/base/Statics.h"
#include "lib/backend/core/DataTree.h"

namespace Ombrel::Solvane::Services {

std::optional<Achievement> Achievement::CreateFromDataTree(const Json& dataTree) {
    if (!dataTree.IsObject()) return std::nullopt;
    const int id = Helpers::ValueOr(dataTree, "id", 0);
    return Achievement{.Id = id,
                       .MessageId = Helpers::ValueOr(dataTree, "message_id", 0),
                       .Name = dataTree["name"].StringOr(),
                       .AchievementID = Helpers::ValueOr(dataTree, "achievement_id", id),
                       .Locales = ParseLocaleData(dataTree["locales"])};
}

std::vector<Achievement::LocaleEntry> Achievement::ParseLocaleData(const Json& localeList) {
    std::vector<LocaleEntry> locales;
    for (const Json& locale : localeList.Elements()) {
        locales.push_back(locale.IsObject() ? LocaleEntry{locale.At("key").AsString(), locale.At("value")}
                                            : LocaleEntry{});
    }
    return locales;
}

struct AchievementService::Cache {
    bool Holds(const auto& value, auto member) const {
        return std::ranges::find(achievements, value, member) != achievements.end();
    }

    std::vector<Achievement> achievements;
    bool isLoaded = false;
};

AchievementService::Cache& AchievementService::UserAchievements() {
    static Resettable<Cache> s_userAchievements;
    return *s_userAchievements;
}

Task<std::vector<Achievement>> AchievementService::GetAllAchievements(bool invalidateCache) {
    static Resettable<Cache> s_allAchievements;
    return List("list", &*s_allAchievements, invalidateCache);
}

Task<std::vector<Achievement>> AchievementService::GetUserAchievements(bool invalidateCache) {
    return List("user/list", &UserAchievements(), invalidateCache);
}

Task<> AchievementService::AwardAchievementById(int achievementId) {
    if (UserAchievements().Holds(achievementId, &Achievement::AchievementID)) co_return;
    co_await AwardAchievementRequest("achievement_id", achievementId);
}

Task<> AchievementService::AwardAchievementByName(std::string achievementName) {
    if (UserAchievements().Holds(achievementName, &Achievement::Name)) co_return;
    co_await AwardAchievementRequest("achievement_name", achievementName);
}

Task<std::vector<Achievement>> AchievementService::List(std::string subPart, Cache* cache, bool invalidateCache) {
    if (cache->isLoaded && !invalidateCache) co_return cache->achievements;

    const Response response = co_await Post(subPart);
    if (response->IsSuccessfulJson()) {
        // Emptied first, so that a malformed reply leaves it to be fetched again.
        *cache = {};
        cache->achievements = ReadEach(response->ResponseData().At("data"), Achievement::CreateFromDataTree);
        cache->isLoaded = true;
    }
    co_return cache->achievements;
}

Task<> AchievementService::AwardAchievementRequest(std::string requestParameter, Json achievementIdentifier) {
    const Response response = co_await Post("user/add", {{requestParameter, achievementIdentifier}});
    if (response->IsSuccessfulJson()) co_await GetUserAchievements(true);
}

}  // namespace Ombrel::Solvane::Services
