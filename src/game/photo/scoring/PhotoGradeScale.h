#pragma once

#include <map>
#include <vector>

/// Where a score stands on the submit screen's grade bar. The grade marks stand where the screen places them, so the
/// bar maps scores to positions piece by piece: from 0 to the worst grade's threshold, from mark to mark, and from the
/// best mark to the maximum score and a little more.
class PhotoGradeScale {
public:
    /// `percentages` and `markPositions` (fractions of the bar's width) go from the best grade, 0, to the worst. Each
    /// threshold is `percentage x (max - min) + min` in single precision, cut toward zero.
    PhotoGradeScale(const std::vector<float>& percentages, int minScore, int maxScore,
                    const std::vector<float>& markPositions, float overfillPercentage);

    /// By grade, 0 first.
    const std::vector<int>& Thresholds() const { return m_thresholds; }
    const std::vector<float>& FillPoints() const { return m_gradeLinearFill; }
    const std::vector<int>& ScorePoints() const { return m_gradeLinearGrades; }
    /// Threshold to grade.
    const std::map<int, int>& GradeMap() const { return m_gradeMap; }

    /// From 0 to 1, for a score given as a fraction of the maximum score.
    float FindNonLinearPosition(float likesFraction) const;

    /// Follows one fill of the bar and says which grades it reaches, each once.
    class Dings {
    public:
        /// The grades whose marks lie beyond the bar's start.
        Dings(const PhotoGradeScale& scale, float startPosition);
        /// The grades reached at this position, each with its index among the grades not yet reached when it was
        /// reached, which picks its sound.
        struct Ding {
            int grade;
            int soundIndex;
        };
        std::vector<Ding> Reach(float position);

    private:
        struct Waiting {
            int grade;
            float position;
        };
        std::vector<Waiting> m_waiting;
    };

private:
    int m_minScore;
    int m_maxScore;
    /// By grade, and from threshold to grade; the thresholds fall as the grade number rises.
    std::vector<int> m_thresholds;
    std::map<int, int> m_gradeMap;
    std::vector<float> m_markPositions;
    /// The break points of the map from score to bar position.
    std::vector<float> m_gradeLinearFill;
    std::vector<int> m_gradeLinearGrades;
};
