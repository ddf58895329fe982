#pragma once

#include "lib/content/bundles/BundleResourceFieldScope.h"
#include "lib/ui/flow/UIView.h"

class Camera;
class CatVisualsMaterial;

/// The frames timed at one quality level. The main loop runs them back to back, and each counts for no less than the
/// interval at which it would have been paced: the average is the one that paced frames of the same cost give.
class QualitySample {
public:
    QualitySample(int frames, double interval, double longestAverage);

    void Add(double seconds);
    /// Whether more frames are wanted: not all have been timed, and those timed, with the rest at no less than the
    /// interval, could still average within the longest average. A level loses early only where all of them would.
    bool WantsMore() const;
    /// The average of the frames timed so far, in seconds.
    float Average() const;
    int Frames() const { return m_timed; }

private:
    int m_frames;
    double m_interval, m_longestAverage;
    int m_timed = 0;
    double m_seconds = 0;
};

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
