#include "bake/cats/PoseCorrective.h"

#include <algorithm>

namespace Bake {
namespace {

/// How much of a point's movement comes from other bones than its strongest: 0 on rigid parts, 1 in mid-joint.
float Looseness(const Influence& influence) {
    return glm::smoothstep(0.0f, 0.25f, 1.0f - influence.Weights[0]);
}

/// Lifts hollows towards their neighbours and leaves bulges alone, so folds fill in and nothing shrinks.
void FillFolds(Surface& posed, const Surface& rest, const std::vector<Influence>& influences) {
    const auto neighbours = rest.Neighbours();
    const int passes = 2 + static_cast<int>(rest.Points.size()) / 300;
    for (int pass = 0; pass < passes; ++pass) {
        const std::vector<Vec3> normals = posed.Normals();
        const std::vector<Vec3> before = posed.Points;
        for (std::size_t i = 0; i < before.size(); ++i) {
            Vec3 pull(0.0f);
            float total = 0.0f;
            for (const std::uint32_t neighbour : neighbours[i]) {
                const float weight = 1.0f / (glm::distance(rest.Points[i], rest.Points[neighbour]) + 1e-3f);
                pull += (before[neighbour] - before[i]) * weight;
                total += weight;
            }
            const float hollow = std::max(glm::dot(pull, normals[i]) / total, 0.0f);
            posed.Points[i] += normals[i] * hollow * 0.6f * Looseness(influences[i]);
        }
    }
}

}  // namespace

PoseCorrective::PoseCorrective(const Surface& skin, const std::vector<Vec3>& normals,
                               const std::vector<Influence>& influences, const CatPose& pose) {
    Surface posed = skin;
    std::vector<glm::mat3> turns;
    for (std::size_t i = 0; i < skin.Points.size(); ++i) {
        const Mat4 skinning = pose.Skinning(influences[i]);
        posed.Points[i] = Vec3(skinning * Vec4(skin.Points[i], 1.0f));
        turns.emplace_back(skinning);
    }
    Surface corrected = posed;
    FillFolds(corrected, skin, influences);
    const std::vector<Vec3> correctedNormals = corrected.Normals();

    for (std::size_t i = 0; i < skin.Points.size(); ++i) {
        Vec3 move = corrected.Points[i] - posed.Points[i];
        move.y += std::max(-0.01f - corrected.Points[i].y, 0.0f);
        // Where bones pull against each other the blend is nearly flat and has no safe inverse; its transpose turns
        // the same way and never blows up.
        const glm::mat3 back = glm::determinant(turns[i]) > 0.3f ? glm::inverse(turns[i]) : glm::transpose(turns[i]);
        PositionDeltas.push_back(back * move);
        const Vec3 wanted = glm::normalize(back * correctedNormals[i] + normals[i] * 1e-3f);
        NormalDeltas.push_back((wanted - normals[i]) * Looseness(influences[i]) * 0.7f);
    }
}

}  // namespace Bake
