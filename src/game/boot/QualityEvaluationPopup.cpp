/*
 * Times the quality levels on a staged scene and stores the one to recommend. EvaluateQuality
 * loads the furniture, then the cats, then tests the levels, and closes the popup at the end.
 * SampleQuality leaves each level's average in m_currentMills, which CheckQualityLevels reads
 * before it starts the next. OnDestroy sets the flag behind EvaluationComplete, so the flag
 * doesn't depend on the tests having finished.
 */
#include "game/boot/QualityEvaluationPopup.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/render/Rendering.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/Frame.h"
#include "game/app/LogID.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/model/cats/CatGenes.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "lib/content/bundles/AssetBundleManager.h"
#include "lib/content/quality/DeviceQualityManager.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(QualityEvaluationPopup)

namespace {

Resettable<bool> s_evaluationComplete;

Ombrel::DeviceQualities::DeviceQuality& Qualities() {
    return Ombrel::DeviceQualities::DeviceQualityManager::Instance()->GetDeviceQuality();
}

void Recommend(const std::string& name) {
    // Applied again because the tests leave the level measured last in force, which is the one
    // that failed if a lower one is chosen.
    Qualities().ApplyUserQualitySettings(name);
    PlayerProfile::SetString(PlayerPrefKeys::QUALITY_DEFAULT_LEVEL, name);
    PlayerProfile::Save();
}

/// Leaves a prop that only stands there: no entry clip, and no seats for the sanctuary to find.
void Strip(SceneObject& prop) {
    if (const auto entry = prop.GetComponent<ClipPlayer>()) {
        entry->Stop();
        entry->SetPlaysAutomatically(false);
    }
    for (const auto& seat : prop.GetComponentsInChildren<CatSpawnPoint>()) seat->Object().SetActive(false);
}

}  // namespace

void QualityEvaluationPopup::Describe(Type<QualityEvaluationPopup>& type) {
    type.Base<UIPopup>()
        .Required("camera", &QualityEvaluationPopup::m_camera)
        .Required("propIDs", &QualityEvaluationPopup::m_propIDs)
        .Optional("propPositions", &QualityEvaluationPopup::m_propPositions)
        .Required("catVisuals", &QualityEvaluationPopup::m_catVisuals)
        .Required("catGenes", &QualityEvaluationPopup::m_catGenes);
}

bool QualityEvaluationPopup::EvaluationComplete() {
    return *s_evaluationComplete;
}

void QualityEvaluationPopup::OnDestroy() {
    // The scope lets go of its resources first, so that the unloading below can find them unused.
    m_scope.Dispose();
    *s_evaluationComplete = true;
    auto* bundles = Ombrel::AssetBundles::AssetBundleManager::Instance();
    if (bundles && Frame::IsPlaying()) bundles->UnloadUnusedAssets();
}

Routine QualityEvaluationPopup::EvaluateQuality() {
    Log::Info(LogID::QUALITY_DETECTION, "EvaluateQuality called");
    co_await LoadFurniture();
    co_await LoadCats();
    co_await CheckQualityLevels();
    // Closing takes the top popup, and an error may have opened over this one.
    co_await WaitUntil([this] { return FlowManager::Instance()->GetTopMostPopup().Get() == this; });
    ClosePopup();
}

Routine QualityEvaluationPopup::LoadFurniture() {
    std::vector<Data::PropPtr> props;
    for (const int id : m_propIDs) {
        const auto prop = Data::PropDatabase::Instance()->GetPropByID(id);
        if (prop) m_scope.AddBundleResourceField(props.emplace_back(prop)->Template);
    }
    co_await m_scope.LoadPendingBundleResourceFields();

    for (size_t i = 0; i < props.size(); ++i) {
        // A prop that failed to load is skipped without shifting the others, as the index still
        // counts it.
        if (!props[i]->Template.Resource()) continue;
        const auto instance = props[i]->Template.Resource()->Clone(&Object());
        Strip(*instance);
        if (i < m_propPositions.size()) instance->SetLocalPosition(m_propPositions[i]);
    }
}

Routine QualityEvaluationPopup::LoadCats() {
    for (size_t i = 0; i < m_catVisuals.size(); ++i) {
        // Five cats and three gene texts use 0, 1, 2, 0, 1. There must be at least one text if
        // there are cats. The copy leaves the stored text as it was.
        std::string text = m_catGenes[i % m_catGenes.size()];
        // {`a`:1-`b`:2} becomes {"a":1,"b":2}. Every hyphen turns into a comma, so the texts can't
        // hold negative numbers.
        std::ranges::replace(text, '-', ',');
        std::ranges::replace(text, '`', '"');
        CatGenes genes;
        genes.Load(std::string_view(text));
        CatVisuals visuals;
        visuals.UpdateFrom(genes);
        m_catVisuals[i]->Initialise(visuals);
    }
    co_await WaitUntil(
        [this] { return std::ranges::none_of(m_catVisuals, [](const auto& cat) { return cat->IsLoading(); }); });
}

Routine QualityEvaluationPopup::CheckQualityLevels() {
    const std::vector<std::string> names = Qualities().GetSettingNames();
    Log::Info(LogID::QUALITY_DETECTION, "found {0} quality names", names.size());
    if (names.empty()) co_return;

    // The lowest level is never timed, as it is the fallback whatever its speed. For levels A, B
    // and C, with B at 0.018 s and C at 0.025 s, C exceeds 1/45 s (about 0.0222) and B is
    // recommended. A single level is recommended untested.
    for (size_t i = 1; i < names.size(); ++i) {
        co_await SampleQuality(names[i]);
        if (m_currentMills <= TARGET_FPS) continue;
        Log::Info(LogID::QUALITY_DETECTION, "Quality level {0} took a frame time of {1}, Selecting the lower profile",
                  names[i], m_currentMills);
        Recommend(names[i - 1]);
        co_return;
    }
    Log::Info(LogID::QUALITY_DETECTION, "Highest Quality level {0} took a frame time of {1}, Staying with this profile",
              names.back(), m_currentMills);
    Recommend(names.back());
}

Routine QualityEvaluationPopup::WaitWholeFrames(int frames) {
    // A frame draws only what changed since the last, and the test scene stands still: each is drawn whole, as the
    // home's is whenever its camera moves, or the level would be timed on next to nothing.
    for (int frame = 0; frame < frames; ++frame) {
        Rendering::RedrawWholeWindow();
        co_await NextFrame();
    }
}

Routine QualityEvaluationPopup::SampleQuality(std::string name) {
    Log::Info(LogID::QUALITY_DETECTION, "Testing quality level {0}", name);
    Qualities().ApplyUserQualitySettings(name);
    Frame::SetTargetFrameRate(60);
    m_camera->SetEnabled(true);
    // A frame waited out to sixty a second takes its own cost or the interval, whichever is longer: timing the frames
    // back to back and counting each for no less than the interval gives the paced average without the waits.
    const Frame::BackToBack backToBack;
    // The first frames at a level compile its shaders.
    co_await WaitWholeFrames(2);
    QualitySample sample(SAMPLE_FRAMES, 1.0 / Frame::TargetFrameRate().value_or(60), TARGET_FPS);
    // The clock starts after the warm-up frames. The exchange returns the previous reading and
    // stores the new one, so each sample runs from one frame's end to the next.
    for (double last = Clock::RealSeconds(); sample.WantsMore();) {
        co_await WaitWholeFrames(1);
        const double now = Clock::RealSeconds();
        sample.Add(now - std::exchange(last, now));
    }
    m_currentMills = sample.Average();
    Log::Info(LogID::QUALITY_DETECTION, "Quality level {0} took a frame time of {1}, targeting {2}", name,
              m_currentMills, TARGET_FPS);
}

QualitySample::QualitySample(int frames, double interval, double longestAverage)
    : m_frames(frames), m_interval(interval), m_longestAverage(longestAverage) {}

void QualitySample::Add(double seconds) {
    // At sixty a second a frame of 10 ms counts as 16.7 ms, so quick frames can't make up for slow
    // ones by more than pacing allows.
    m_seconds += std::max(seconds, m_interval);
    ++m_timed;
}

bool QualitySample::WantsMore() const {
    if (m_timed >= m_frames) return false;
    // Fifteen frames may take 15/45 = 0.333 s in all. A first frame of 0.11 s plus fourteen at
    // 1/60 s makes 0.343 s, so sampling stops; 0.09 s makes 0.323 s and it goes on. As long as the
    // interval is no longer than the longest average, stopping early leaves an average above the
    // limit, so the caller's comparison still fails the level.
    return m_timed == 0 || m_seconds + (m_frames - m_timed) * m_interval <= m_frames * m_longestAverage;
}

float QualitySample::Average() const {
    // Divides by the frames timed and not those planned, since sampling may stop early.
    return m_timed == 0 ? 0.0f : static_cast<float>(m_seconds / m_timed);
}
