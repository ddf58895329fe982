#include "game/photo/scoring/PhotoGradeScale.h"

#include <algorithm>
#include <cmath>

#include "server/shared/PhotoScoring.h"

PhotoGradeScale::PhotoGradeScale(const std::vector<float>& percentages, int minScore, int maxScore,
                                 const std::vector<float>& markPositions, float overfillPercentage)
    : m_maxScore(maxScore), m_markPositions(markPositions) {
    for (const float percentage : percentages) {
        m_thresholds.push_back(PhotoScoring::GradeThreshold(percentage, minScore, maxScore));
    }
    m_linearFill = {0};
    m_linearGrades = {0};
    const size_t marks = std::min(m_thresholds.size(), m_markPositions.size());
    for (size_t grade = marks; grade-- > 0;) {
        m_linearFill.push_back(m_markPositions[grade]);
        m_linearGrades.push_back(m_thresholds[grade]);
    }
    m_linearFill.push_back(1);
    // Halves go to the even neighbour.
    m_linearGrades.push_back(static_cast<int>(
        std::nearbyint(overfillPercentage * static_cast<float>(maxScore) + static_cast<float>(maxScore))));
}

float PhotoGradeScale::FindNonLinearPosition(float likesFraction) const {
    const float value = static_cast<float>(m_maxScore) * likesFraction;
    float position = 0;
    for (size_t i = 0; i < m_linearGrades.size() && value > static_cast<float>(m_linearGrades[i]); ++i) {
        if (i + 1 == m_linearGrades.size()) return 1;
        const float span = static_cast<float>(m_linearGrades[i + 1] - m_linearGrades[i]);
        const float along = span > 0 ? (value - static_cast<float>(m_linearGrades[i])) / span : 1.0f;
        position = std::clamp(std::lerp(m_linearFill[i], m_linearFill[i + 1], along), 0.0f, 1.0f);
    }
    return position;
}

PhotoGradeScale::Dings::Dings(const PhotoGradeScale& scale, float startPosition) {
    // The marks between the first and last break points, worst grade first, are the grades' own.
    for (size_t grade = 0; grade < scale.m_thresholds.size() && grade < scale.m_markPositions.size(); ++grade) {
        const float position = scale.m_markPositions[grade];
        if (position > startPosition) m_waiting.push_back({static_cast<int>(grade), position});
    }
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
