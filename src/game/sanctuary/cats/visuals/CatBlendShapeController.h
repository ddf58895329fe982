#pragma once

#include "engine/scene/Component.h"

class SkinnedMeshRenderer;

namespace VOSK::BlendShape {

struct CatBlendShapeRetargetDatabase;

/// Takes the seven weights that a cat's clips animate (blinks and pose correctives), and spreads each over the blend
/// shapes made for the forms that the model is a mix of.
class CatBlendShapeController : public Component {
public:
    static void Describe(Type<CatBlendShapeController>& type);

    /// Builds the groups' weights, once.
    void Initialise();
    /// Does nothing for names that the database lacks.
    void SetShapeGroupWeight(std::string_view shapeGroupName, std::string_view breedName, float weight);
    /// Normalises the groups that have changed, and shows their breeds' own shapes.
    void RefreshWeights();
    /// Spreads one animated weight, from 0 to 100.
    void SetBlendShapeWeight(int retargetIndex, float weight);
    /// All of the above, as after every frame.
    void Apply();

protected:
    void OnLateUpdate() override { Apply(); }

private:
    struct BreedWeight {
        float Weight = 0;
        float NormalisedWeight = 0;
    };

    /// In the database's order, as are its breeds.
    struct ShapeGroupWeight {
        std::vector<BreedWeight> BreedWeights;
        bool IsDirty = false;
    };

    void RefreshGroup(size_t groupIndex);
    void AddCorrectiveBlendWeight(int blendShapeIndex, float weight);

    float m_leftLowerBlink = 0, m_leftUpperBlink = 0, m_loafingCorrective = 0, m_lyingBackCorrective = 0;
    float m_rightLowerBlink = 0, m_rightUpperBlink = 0, m_sittingCorrective = 0;
    std::shared_ptr<CatBlendShapeRetargetDatabase> m_database;
    std::vector<Handle<SkinnedMeshRenderer>> m_skinnedMeshRenderers;
    std::vector<ShapeGroupWeight> m_shapeGroupWeights;
    /// Blend shape indexes with their summed weights; kept for its storage.
    std::vector<std::pair<int, float>> m_tmpCorrectiveBlendWeights;
};

}  // namespace VOSK::BlendShape
