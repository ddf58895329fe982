#pragma once

#include "lib/content/bundles/BundleResourceFieldScope.h"
#include "lib/ui/flow/UIView.h"

class Camera;
class CatVisualsMaterial;

/// The first start's benchmark. It stages some furniture and cats, times each quality level from the second lowest up,
/// and stores the last one that is fast enough as the recommended one. It closes itself.
class QualityEvaluationPopup : public UIPopup {
public:
    /// Despite its name, the longest acceptable frame, in seconds.
    static constexpr float TARGET_FPS = 1.0f / 45;
    static constexpr int SAMPLE_FRAMES = 15;

    static void Describe(Type<QualityEvaluationPopup>& type);
    /// True once the popup has come and gone.
    static bool EvaluationComplete();

    void OnViewEnter(const ViewParams&) override { StartRoutine(EvaluateQuality()); }

protected:
    void OnDestroy() override;

private:
    Routine EvaluateQuality();
    Routine LoadFurniture();
    Routine LoadCats();
    Routine CheckQualityLevels();
    Routine SampleQuality(std::string name);
    Routine WaitWholeFrames(int frames);

    /// Off until a level is under test, so that no frame compiles the shaders of a level that is not measured.
    Handle<Camera> m_camera;
    std::vector<int> m_propIDs;
    /// Where the props stand, in their order.
    std::vector<Vec3> m_propPositions;
    std::vector<Handle<CatVisualsMaterial>> m_catVisuals;
    /// In the escaped form of the balancing tables. They are used again from the first when there are more cats.
    std::vector<std::string> m_catGenes;

    Ombrel::AssetBundles::BundleResourceFieldScope m_scope;
    /// The average frame of the level measured last, in seconds.
    float m_currentMills = 0;
};
