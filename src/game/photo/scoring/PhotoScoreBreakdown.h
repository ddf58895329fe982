#pragma once

#include <string>
#include <vector>

#include "game/gameserver/services/PhotoServices.h"

/// The rows of a scored photo's breakdown: each scoring tag with its bar and the skills used on it, then each
/// multiplier. The rewarded video's boost is not listed.
struct PhotoScoreBreakdown {
    static constexpr float MIN_BAR_WIDTH = 64;
    static constexpr float MAX_BAR_WIDTH = 160;
    static constexpr std::string_view KITTEN_TAG = "kitten.scoring_tag";

    struct TagRow {
        int tagID = -1;
        int score = 0;
        float barWidth = 0;
        std::vector<std::string> skillIDs;
    };
    struct MultiplierRow {
        /// -1 for the kitten's row, whose name is `KITTEN_TAG`.
        int tagID = -1;
        /// As shown: the multiplier plus 1.
        float shown = 1;
    };

    /// 0 for a score of 0; otherwise from the least to the most width by the score's share of the largest.
    static float BarWidth(int score, int maxScore);
    static PhotoScoreBreakdown Of(const VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData& record);

    std::vector<TagRow> tags;
    std::vector<MultiplierRow> multipliers;
};
