/*
 * Turns frame times into two kinds of named measurement, a mean frame rate and the seconds spent
 * below a threshold, and logs how long scenes take to load. Each update passes the frame's
 * unscaled time through Sample to every open id. Ending an id hands back its figure and removes
 * the entry, so ending it twice gives 0 the second time. Scene times pair the flow manager's start
 * and loaded events by scene name.
 */
#include "game/marketing/analytics/FPSTracker.h"

#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "lib/ui/LogID.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(FPSTracker)

void AverageMeasurement::AddMeasurement(float sample, float now) {
    // Weighs the old mean by the old count, so the count may only go up after this line. An
    // Average of 60 over 2 samples and a new sample of 30 give (120 + 30) / 3 = 50.
    Average = (Average * static_cast<float>(MeasurementCount) + sample) / static_cast<float>(MeasurementCount + 1);
    ++MeasurementCount;
    LastMeasurementTime = now;
}

void FPSBandMeasurement::AddMeasurement(float unscaledFrameDelta) {
    if (unscaledFrameDelta > 0) AddMeasurement(1.0f / unscaledFrameDelta, unscaledFrameDelta);
}

void FPSBandMeasurement::AddMeasurement(float approximateFPS, float unscaledFrameDelta) {
    // Strictly below: with a threshold of 30, a frame of 0.05 s (20 a second) adds 0.05, and a
    // frame at exactly 30 adds nothing.
    if (approximateFPS < static_cast<float>(m_max)) m_secondsTotal += unscaledFrameDelta;
}

void FPSTracker::Describe(Type<FPSTracker>& type) {
    type.Base<ASingleton>();
}

void FPSTracker::StartTrackFPS(const std::string& id) {
    m_fpsAverageTracker[id].Clear();
}

float FPSTracker::EndTrackFPS(const std::string& id) {
    const auto found = m_fpsAverageTracker.find(id);
    if (found == m_fpsAverageTracker.end()) return 0;
    const float average = found->second.Average;
    m_fpsAverageTracker.erase(found);
    return average;
}

void FPSTracker::StartBandMeasurement(const std::string& id, int max) {
    const auto [band, added] = m_fpsBandMeasurement.try_emplace(id, max);
    if (!added) band->second.Reset();
}

float FPSTracker::EndBandMeasurement(const std::string& id) {
    const auto found = m_fpsBandMeasurement.find(id);
    if (found == m_fpsBandMeasurement.end()) return 0;
    const float seconds = found->second.SecondsTotal();
    m_fpsBandMeasurement.erase(found);
    return seconds;
}

void FPSTracker::Sample(float unscaledFrameDelta) {
    // A frame of no length would give an infinite rate, which would stay in a running mean until
    // it is cleared.
    if (unscaledFrameDelta <= 0) return;
    const float fps = 1.0f / unscaledFrameDelta;
    if (!m_fpsAverageTracker.empty()) {
        m_ids.clear();
        for (const auto& [id, measurement] : m_fpsAverageTracker) m_ids.push_back(id);
        const float now = Clock::Time();
        for (const auto& id : m_ids) {
            if (const auto found = m_fpsAverageTracker.find(id); found != m_fpsAverageTracker.end())
                found->second.AddMeasurement(fps, now);
        }
    }
    if (!m_fpsBandMeasurement.empty()) {
        m_ids.clear();
        for (const auto& [id, band] : m_fpsBandMeasurement) m_ids.push_back(id);
        for (const auto& id : m_ids) {
            if (const auto found = m_fpsBandMeasurement.find(id); found != m_fpsBandMeasurement.end())
                found->second.AddMeasurement(fps, unscaledFrameDelta);
        }
    }
}

void FPSTracker::OnUpdate() {
    Sample(Clock::UnscaledDeltaTime());
}

void FPSTracker::OnFirstFrame() {
    if (const auto flow = FlowManager::Instance()) {
        flow->OnSceneLoadStart.Subscribe(this, &FPSTracker::OnSceneLoadStart);
        flow->OnSceneLoaded.Subscribe(this, &FPSTracker::OnSceneLoaded);
    }
}

void FPSTracker::OnSceneLoadStart(const std::string& scene) {
    m_timeTracker[scene] = Clock::RealSeconds();
}

void FPSTracker::OnSceneLoaded(const std::string& scene) {
    const auto found = m_timeTracker.find(scene);
    // A scene whose start was not seen has no time to compare with, so nothing is logged.
    if (found == m_timeTracker.end()) return;
    Log::Info(Ombrel::FlatFlowManager::LogID::FLOW,
              "Scene loading complete. Time taken to load scene '{1}': {0:F} seconds",
              Clock::RealSeconds() - found->second, scene);
    m_timeTracker.erase(found);
}
