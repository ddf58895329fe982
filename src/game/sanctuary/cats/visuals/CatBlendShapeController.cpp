/*
 * Turns raw breed weights and seven animated values into blend shape weights on a cat's renderers.
 * Callers store raw weights by group and breed name, which marks a group dirty; Apply then
 * normalises the dirty groups and multiplies each animated value by the normalised weights of its
 * group. The database fixes the layout: group, breed and renderer positions there index the
 * vectors here. Normalising has to come before the spreading, which reads its results.
 */
#include "game/sanctuary/cats/visuals/CatBlendShapeController.h"

#include "engine/assets/Type.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"
#include "game/sanctuary/cats/visuals/CatBlendShapeRetargetDatabase.h"

namespace VOSK::BlendShape {

VELMORA_TYPE(CatBlendShapeController)

void CatBlendShapeController::Describe(Type<CatBlendShapeController>& type) {
    type.Optional("leftLowerBlink", &CatBlendShapeController::m_leftLowerBlink)
        .Optional("leftUpperBlink", &CatBlendShapeController::m_leftUpperBlink)
        .Optional("loafingCorrective", &CatBlendShapeController::m_loafingCorrective)
        .Optional("lyingBackCorrective", &CatBlendShapeController::m_lyingBackCorrective)
        .Optional("rightLowerBlink", &CatBlendShapeController::m_rightLowerBlink)
        .Optional("rightUpperBlink", &CatBlendShapeController::m_rightUpperBlink)
        .Optional("sittingCorrective", &CatBlendShapeController::m_sittingCorrective)
        .Optional("database", &CatBlendShapeController::m_database)
        .Optional("skinnedMeshRenderers", &CatBlendShapeController::m_skinnedMeshRenderers);
}

void CatBlendShapeController::Initialise() {
    // Building again would wipe weights that callers have stored, so a filled vector is left
    // alone.
    if (!m_database || !m_shapeGroupWeights.empty()) return;
    for (const auto& group : m_database->ShapeGroups)
        m_shapeGroupWeights.push_back({std::vector<BreedWeight>(group.Breeds.size())});
}

void CatBlendShapeController::SetShapeGroupWeight(std::string_view shapeGroupName, std::string_view breedName,
                                                  float weight) {
    Initialise();
    for (size_t index = 0; index < m_shapeGroupWeights.size(); ++index) {
        const auto& group = m_database->ShapeGroups[index];
        const auto breed =
            std::ranges::find(group.Breeds, breedName, &CatBlendShapeRetargetDatabase::BreedData::BreedName);
        if (group.ShapeGroupName != shapeGroupName || breed == group.Breeds.end()) continue;

        ShapeGroupWeight& weights = m_shapeGroupWeights[index];
        // The old weight is compared with the new one, and |= keeps a flag raised by an earlier
        // call when this one changes nothing.
        weights.IsDirty |= std::exchange(weights.BreedWeights[breed - group.Breeds.begin()].Weight, weight) != weight;
        return;
    }
}

void CatBlendShapeController::RefreshWeights() {
    for (size_t index = 0; index < m_shapeGroupWeights.size(); ++index) {
        if (std::exchange(m_shapeGroupWeights[index].IsDirty, false)) RefreshGroup(index);
    }
}

// Divides each weight by the group's sum, so raw weights of 1 and 3 become 0.25 and 0.75 and are
// shown as 25 and 75.
void CatBlendShapeController::RefreshGroup(size_t groupIndex) {
    std::vector<BreedWeight>& weights = m_shapeGroupWeights[groupIndex].BreedWeights;
    float sum = 0;
    for (const BreedWeight& breed : weights) sum += breed.Weight;
    // With no positive sum there is nothing to divide by, so the previous normalised weights and
    // shapes stay as they were.
    if (sum <= 0) return;

    for (size_t breed = 0; breed < weights.size(); ++breed) {
        weights[breed].NormalisedWeight = weights[breed].Weight / sum;
        for (size_t renderer = 0; renderer < m_skinnedMeshRenderers.size(); ++renderer) {
            const int shape = m_database->ShapeGroups[groupIndex].Breeds[breed].IndexOn(renderer);
            m_skinnedMeshRenderers[renderer]->SetBlendShapeWeight(shape, weights[breed].NormalisedWeight * 100);
        }
    }
}

void CatBlendShapeController::SetBlendShapeWeight(int retargetIndex, float weight) {
    if (!m_database || retargetIndex < 0 || retargetIndex >= std::ssize(m_database->RetargetDataList)) return;
    const auto& retarget = m_database->RetargetDataList[retargetIndex];
    if (retarget.ShapeGroupIndex < 0 || retarget.ShapeGroupIndex >= std::ssize(m_shapeGroupWeights)) return;
    const std::vector<BreedWeight>& weights = m_shapeGroupWeights[retarget.ShapeGroupIndex].BreedWeights;
    // Breeds are paired by position below, so the two lists must be equally long.
    if (weights.size() != retarget.Breeds.size()) return;

    for (size_t renderer = 0; renderer < m_skinnedMeshRenderers.size(); ++renderer) {
        m_tmpCorrectiveBlendWeights.clear();
        for (size_t breed = 0; breed < weights.size(); ++breed) {
            AddCorrectiveBlendWeight(retarget.Breeds[breed].IndexOn(renderer),
                                     weights[breed].NormalisedWeight * weight);
        }
        for (const auto& [shape, total] : m_tmpCorrectiveBlendWeights)
            m_skinnedMeshRenderers[renderer]->SetBlendShapeWeight(shape, total);
    }
}

// Sums entries that share a shape. With normalised weights 0.25 and 0.75 and an animated 80, two
// breeds on one shape give 20 + 60 = 80, where writing each in turn would leave 60.
void CatBlendShapeController::AddCorrectiveBlendWeight(int blendShapeIndex, float weight) {
    for (auto& [shape, total] : m_tmpCorrectiveBlendWeights) {
        if (shape != blendShapeIndex) continue;
        total += weight;
        return;
    }
    m_tmpCorrectiveBlendWeights.emplace_back(blendShapeIndex, weight);
}

void CatBlendShapeController::Apply() {
    if (!m_database || m_skinnedMeshRenderers.empty()) return;
    Initialise();
    RefreshWeights();
    int retargetIndex = 0;
    // Position in this list is the retarget index, from 0 for m_leftLowerBlink to 6 for
    // m_sittingCorrective, so it must follow the order of the database's RetargetDataList; names
    // are not compared.
    for (const float weight : {m_leftLowerBlink, m_leftUpperBlink, m_loafingCorrective, m_lyingBackCorrective,
                               m_rightLowerBlink, m_rightUpperBlink, m_sittingCorrective}) {
        SetBlendShapeWeight(retargetIndex++, weight);
    }
}

}  // namespace VOSK::BlendShape
