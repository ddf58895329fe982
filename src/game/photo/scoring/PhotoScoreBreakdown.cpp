/*
 * Turns a submitted photo's record into display rows, keeping the record's order of scoring tags.
 */
#include "game/photo/scoring/PhotoScoreBreakdown.h"

#include <algorithm>
#include <cmath>

float PhotoScoreBreakdown::BarWidth(int score, int maxScore) {
    // The check also prevents a division by zero. A score of 30 with a largest of 60 gives 64 +
    // 0.5 * 96 = 112.
    if (score == 0 || maxScore <= 0) return 0;
    return std::lerp(MIN_BAR_WIDTH, MAX_BAR_WIDTH, static_cast<float>(score) / static_cast<float>(maxScore));
}

PhotoScoreBreakdown PhotoScoreBreakdown::Of(const VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData& record) {
    PhotoScoreBreakdown breakdown;
    int maxScore = 0;
    // The largest is taken over all tag scores, so every bar shares one scale.
    for (const auto& [tag, score] : record.TagScores) maxScore = std::max(maxScore, score);
    for (const int tag : record.OrderedScoringTags) {
        const auto found = record.TagScores.find(tag);
        // A scoring tag without a score still gets its row, with 0 and no bar.
        TagRow row{tag, found == record.TagScores.end() ? 0 : found->second, 0, {}};
        row.barWidth = BarWidth(row.score, maxScore);
        for (const auto& boost : record.TagScoreBoosts) {
            if (boost.TagID == tag) row.skillIDs.push_back(boost.SkillID);
        }
        breakdown.tags.push_back(std::move(row));
    }
    for (const auto& [tag, multiplier] : record.ThemeTagMultipliers)
        breakdown.multipliers.push_back({tag, multiplier + 1});
    if (record.KittenMultiplier > 0) breakdown.multipliers.push_back({-1, record.KittenMultiplier + 1});
    return breakdown;
}
