#pragma once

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
    const std::vector<float>& FillPoints() const { return m_linearFill; }
    const std::vector<int>& ScorePoints() const { return m_linearGrades; }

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
    int m_maxScore;
    std::vector<int> m_thresholds;
    std::vector<float> m_markPositions;
    std::vector<float> m_linearFill;
    std::vector<int> m_linearGrades;
};
