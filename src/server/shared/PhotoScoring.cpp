/*
 * Turns what a photo scored into likes, one rounded step at a time. The boost functions append to
 * or rebuild the lists in a Tally, storing each boost as a finished amount. The totals functions
 * replay those lists in a fixed order: tags, themes, kitten, passives, video. Because each share
 * is taken of the total so far, changing the order changes the result.
 */
#include "server/shared/PhotoScoring.h"

#include <cmath>
#include <set>

namespace PhotoScoring {

int Share(float multiplier, int total) {
    return static_cast<int>(std::floor(multiplier * static_cast<float>(total)));
}

int GradeThreshold(float percentage, int minScore, int maxScore) {
    // In single precision: 0.9 x 1000 + 100 is 1000 so, but 999 when the percentage is widened first.
    return static_cast<int>(percentage * static_cast<float>(maxScore - minScore) + static_cast<float>(minScore));
}

int GradeOf(int likes, const std::vector<int>& thresholds) {
    for (size_t grade = 0; grade < thresholds.size(); ++grade) {
        // The first threshold reached wins, so they must run from highest to lowest: with {1000,
        // 500, 100}, 600 likes give grade 1.
        if (likes >= thresholds[grade]) return static_cast<int>(grade);
    }
    return -1;
}

int Tally::TagScore(int tagID) const {
    const auto found = tagScores.find(tagID);
    return found == tagScores.end() ? 0 : found->second;
}

bool BoostTag(Tally& tally, int tagIndex, int skillTag, float multiplier, std::string skillID) {
    const auto& tags = tally.orderedScoringTags;
    if (tagIndex < 0 || tagIndex >= static_cast<int>(tags.size()) || tags[tagIndex] != skillTag) return false;
    int base = tally.TagScore(skillTag);
    // Only the newest boost counts, and only if it went to this tag. For a score of 100 and a
    // multiplier of 0.5, the first press adds 50 and a second one right after adds 75, half of
    // 150.
    if (!tally.tagScoreBoosts.empty() && tally.tagScoreBoosts.back().tagID == skillTag) {
        base += tally.tagScoreBoosts.back().scoreBoost;
    }
    tally.tagScoreBoosts.push_back({-1, std::move(skillID), skillTag, Share(multiplier, base)});
    return true;
}

bool BoostNextTag(Tally& tally, int tagIndex, float multiplier, std::string skillID) {
    const auto& tags = tally.orderedScoringTags;
    if (tagIndex < 0 || tagIndex + 1 >= static_cast<int>(tags.size())) return false;
    const int next = tags[tagIndex + 1];
    tally.tagScoreBoosts.push_back({-1, std::move(skillID), next, Share(multiplier, tally.TagScore(next))});
    return true;
}

void AddPassiveBoosts(Tally& tally, const std::vector<Passive>& passives, int total,
                      const std::function<bool(int tag)>& carried) {
    tally.totalScoreBoosts.clear();
    std::set<std::string> used;
    for (const Passive& passive : passives) {
        if (passive.behaviour != SkillBehaviour::CatTagBoostsTotalScore || used.contains(passive.skillID) ||
            !carried(passive.tag)) {
            continue;
        }
        used.insert(passive.skillID);
        const int boost = Share(passive.multiplier, total);
        // Passives compound: from 1000, two different skills of 0.5 add 500 and then 750.
        total += boost;
        tally.totalScoreBoosts.push_back({passive.skillID, boost, passive.multiplier});
    }
}

namespace {

void Step(std::vector<int>& totals, int add) {
    totals.push_back((totals.empty() ? 0 : totals.back()) + add);
}

std::vector<int> TotalsBeforePassives(const Tally& tally) {
    std::vector<int> totals;
    for (const int tag : tally.orderedScoringTags) {
        int add = tally.TagScore(tag);
        for (const TagBoost& boost : tally.tagScoreBoosts) {
            if (boost.tagID == tag) add += boost.scoreBoost;
        }
        Step(totals, add);
    }
    for (const auto& [tag, multiplier] : tally.themeTagMultipliers) {
        Step(totals, Share(multiplier, totals.empty() ? 0 : totals.back()));
    }
    // Without a kitten no step is added, whereas a theme adds one even when its share is 0.
    if (tally.kittenMultiplier > 0) Step(totals, Share(tally.kittenMultiplier, totals.empty() ? 0 : totals.back()));
    return totals;
}

}  // namespace

int TotalBeforePassives(const Tally& tally) {
    const std::vector<int> totals = TotalsBeforePassives(tally);
    return totals.empty() ? 0 : totals.back();
}

std::vector<int> RunningTotals(const Tally& tally) {
    std::vector<int> totals = TotalsBeforePassives(tally);
    // These amounts were fixed when the passives were applied, so they must be rebuilt if a tag,
    // theme or kitten value changes afterwards.
    for (const TotalBoost& boost : tally.totalScoreBoosts) Step(totals, boost.scoreBoost);
    if (tally.iviMultiplier > 0) Step(totals, Share(tally.iviMultiplier, totals.empty() ? 0 : totals.back()));
    return totals;
}

}  // namespace PhotoScoring
