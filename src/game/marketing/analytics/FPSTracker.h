#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lib/core/Singleton.h"

/// A running mean of frame rates.
struct AverageMeasurement {
    float LastMeasurementTime = 0;
    float Average = 0;
    uint32_t MeasurementCount = 0;

    void AddMeasurement(float sample, float now);
    void Clear() { *this = {}; }
};

/// The seconds spent below a frame rate.
class FPSBandMeasurement {
public:
    explicit FPSBandMeasurement(int max = 0) : m_max(max) {}

    /// Counts the frame when 1 / its time is below the threshold.
    void AddMeasurement(float unscaledFrameDelta);
    /// Counts the frame when the given rate is below the threshold.
    void AddMeasurement(float approximateFPS, float unscaledFrameDelta);
    void Reset() { m_secondsTotal = 0; }

    int Max() const { return m_max; }
    float SecondsTotal() const { return m_secondsTotal; }

private:
    int m_max;
    float m_secondsTotal = 0;
};

/// Measures the frame rate while named stretches of play run, and logs how long each screen took to load.
class FPSTracker : public Ombrel::Core::Singleton<FPSTracker> {
public:
    static void Describe(Type<FPSTracker>& type);

    /// An id already open starts again.
    void StartTrackFPS(const std::string& id);
    /// The average frame rate since the start; 0 for an id that is not open.
    float EndTrackFPS(const std::string& id);
    /// An id already open restarts at 0 seconds and keeps its first threshold.
    void StartBandMeasurement(const std::string& id, int max);
    /// The seconds below the threshold since the start; 0 for an id that is not open.
    float EndBandMeasurement(const std::string& id);

    /// One frame of that many unscaled seconds.
    void Sample(float unscaledFrameDelta);

protected:
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    void OnSceneLoadStart(const std::string& scene);
    void OnSceneLoaded(const std::string& scene);

    std::map<std::string, double> m_timeTracker;
    std::map<std::string, AverageMeasurement> m_fpsAverageTracker;
    std::map<std::string, FPSBandMeasurement> m_fpsBandMeasurement;
    // Reused every frame, so that a measurement started or ended meanwhile never disturbs the walk.
    std::vector<std::string> m_ids;
};
