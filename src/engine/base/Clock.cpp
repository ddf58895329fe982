/*
 * Derives all time from the machine's clocks, or from a virtual start, plus whatever Advance has
 * added. BeginFrame turns real time into frame times that stay fixed until its next call. The
 * sources are atomic, but the frame state is a plain struct, so BeginFrame and the functions that
 * read it belong on one thread.
 */
#include "engine/base/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace Clock {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, TicksPerSecond>>;
constexpr double LongestScaledStep = 1.0 / 3;

template <class Source>
int64_t TicksOf() {
    return std::chrono::duration_cast<Ticks>(Source::now().time_since_epoch()).count();
}

std::atomic<int64_t> s_steadyStart = TicksOf<std::chrono::steady_clock>();
std::atomic<int64_t> s_advanced = 0;
std::atomic<int64_t> s_virtualStart = 0;
// Marks that there is no override. Zero could not serve, since it is a valid offset, that of UTC.
constexpr int MachineZone = std::numeric_limits<int>::min();
std::atomic<int> s_localOffset = MachineZone;

struct FrameState {
    int count = 0;
    double time = 0, unscaledTime = 0;
    float delta = 0, unscaledDelta = 0, scale = 1;
} s_frame;

}  // namespace

int64_t UtcTicks() {
    return (IsVirtual() ? s_virtualStart.load() : UnixEpochTicks + TicksOf<std::chrono::system_clock>()) + s_advanced;
}

int LocalOffsetSeconds(int64_t utcTicks) {
    if (const int offset = s_localOffset; offset != MachineZone) return offset;
    const std::time_t moment = (utcTicks - UnixEpochTicks) / TicksPerSecond;
    std::tm local{};
    return localtime_r(&moment, &local) ? static_cast<int>(local.tm_gmtoff) : 0;
}

double RealSeconds() {
    const int64_t elapsed = IsVirtual() ? 0 : TicksOf<std::chrono::steady_clock>() - s_steadyStart;
    return static_cast<double>(elapsed + s_advanced) / TicksPerSecond;
}

int FrameCount() {
    return s_frame.count;
}
float Time() {
    return static_cast<float>(s_frame.time);
}
float DeltaTime() {
    return s_frame.delta;
}
float UnscaledTime() {
    return static_cast<float>(s_frame.unscaledTime);
}
float UnscaledDeltaTime() {
    return s_frame.unscaledDelta;
}
float TimeScale() {
    return s_frame.scale;
}
void SetTimeScale(float scale) {
    s_frame.scale = std::max(scale, 0.0f);
}

void BeginFrame() {
    // Unscaled time is the sum of all earlier steps, so the difference is the time since the last
    // frame. It is never negative, even if real time was moved back.
    const double elapsed = std::max(RealSeconds() - s_frame.unscaledTime, 0.0);
    // The cap comes before the scale: a stall of 2 s at scale 0.5 moves scaled time by 1/6 s, but
    // unscaled time by the full 2 s.
    const double scaled = std::min(elapsed, LongestScaledStep) * s_frame.scale;
    ++s_frame.count;
    s_frame.unscaledTime += elapsed;
    s_frame.unscaledDelta = static_cast<float>(elapsed);
    s_frame.time += scaled;
    s_frame.delta = static_cast<float>(scaled);
}

void UseVirtualTime(int64_t unixSeconds) {
    // Reset has to come first, because it clears the virtual start.
    Reset();
    s_virtualStart = UnixEpochTicks + unixSeconds * TicksPerSecond;
}

bool IsVirtual() {
    return s_virtualStart != 0;
}
void Advance(double seconds) {
    // Rounding keeps a step such as 0.1 s at exactly 1,000,000 ticks.
    s_advanced += std::llround(seconds * TicksPerSecond);
}
void OverrideLocalOffset(std::optional<int> seconds) {
    s_localOffset = seconds.value_or(MachineZone);
}

void Reset() {
    s_steadyStart = TicksOf<std::chrono::steady_clock>();
    s_advanced = 0;
    s_virtualStart = 0;
    s_localOffset = MachineZone;
    s_frame = {};
}

}  // namespace Clock
