/*
 * Builds a piecewise linear map from scores to positions on a bar, and reports the grade marks
 * that a moving fill passes. The constructor prepares two parallel lists of break points, which
 * the position lookup walks from the lowest score up. Dings copies the marks still ahead when it
 * is built, then uses them up as Reach is called with new positions.
 */
#include "game/photo/scoring/PhotoGradeScale.h"

#include <algorithm>
#include <cmath>

#include "server/shared/PhotoScoring.h"

PhotoGradeScale::PhotoGradeScale(const std::vector<float>& percentages, int minScore, int maxScore,
                                 const std::vector<float>& markPositions, float overfillPercentage)
    : m_minScore(minScore), m_maxScore(maxScore), m_markPositions(markPositions) {
    for (const float percentage : percentages) {
        const int threshold = PhotoScoring::GradeThreshold(percentage, m_minScore, m_maxScore);
        // When two grades share a threshold, emplace keeps the first, better one, so the other
        // never gets a ding.
        m_gradeMap.emplace(threshold, static_cast<int>(m_thresholds.size()));
        m_thresholds.push_back(threshold);
    }
    m_gradeLinearFill = {0};
    m_gradeLinearGrades = {0};
    const size_t marks = std::min(m_thresholds.size(), m_markPositions.size());
    // Runs from worst to best because the break points must rise.
    for (size_t grade = marks; grade-- > 0;) {
        m_gradeLinearFill.push_back(m_markPositions[grade]);
        m_gradeLinearGrades.push_back(m_thresholds[grade]);
    }
    m_gradeLinearFill.push_back(1);
    // Halves go to the even neighbour.
    m_gradeLinearGrades.push_back(static_cast<int>(
        std::nearbyint(overfillPercentage * static_cast<float>(maxScore) + static_cast<float>(maxScore))));
}

float PhotoGradeScale::FindNonLinearPosition(float likesFraction) const {
    const float value = static_cast<float>(m_maxScore) * likesFraction;
    float position = 0;
    // Later segments overwrite earlier results, so the last one starting below the value decides.
    // With scores 0, 20, 50, 110 at 0, 0.4, 0.8, 1 and a maximum of 100, 0.35 becomes 35, halfway
    // from 20 to 50, and gives 0.6.
    for (size_t i = 0; i < m_gradeLinearGrades.size() && value > static_cast<float>(m_gradeLinearGrades[i]); ++i) {
        if (i + 1 == m_gradeLinearGrades.size()) return 1;
        const float span = static_cast<float>(m_gradeLinearGrades[i + 1] - m_gradeLinearGrades[i]);
        // Equal neighbouring scores would divide by zero; they count as fully crossed.
        const float along = span > 0 ? (value - static_cast<float>(m_gradeLinearGrades[i])) / span : 1.0f;
        position = std::clamp(std::lerp(m_gradeLinearFill[i], m_gradeLinearFill[i + 1], along), 0.0f, 1.0f);
    }
    return position;
}

PhotoGradeScale::Dings::Dings(const PhotoGradeScale& scale, float startPosition) {
    // The marks between the first and last break points are the grades' own; they wait best grade first.
    for (const auto& [threshold, grade] : scale.m_gradeMap) {
        if (grade >= static_cast<int>(scale.m_markPositions.size())) continue;
        const float position = scale.m_markPositions[grade];
        // A mark exactly at the start counts as already reached.
        if (position > startPosition) m_waiting.push_back({grade, position});
    }
    std::ranges::sort(m_waiting, {}, &Waiting::grade);
}

std::vector<PhotoGradeScale::Dings::Ding> PhotoGradeScale::Dings::Reach(float position) {
    std::vector<Ding> reached;
    for (size_t index = 0; index < m_waiting.size(); ++index) {
        if (position < m_waiting[index].position) continue;
        reached.push_back({m_waiting[index].grade, static_cast<int>(index)});
        m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(index));
        // The entry that moves into this index waits for the next position, as the bar's frames do.
    }
    return reached;
}
