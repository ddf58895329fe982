#pragma once

#include <cstdint>
#include <optional>

/// The game's only source of time. It follows the machine's clocks until `UseVirtualTime`; after that it moves only
/// through `Advance`, which is how tests and the play driver run faster than real time.
namespace Clock {

inline constexpr int64_t TicksPerSecond = 10'000'000;
/// 1970-01-01 in ticks of 100 ns since the start of year 1.
inline constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

/// Ticks since the start of year 1. This and the next two are safe on any thread.
int64_t UtcTicks();
/// How far the local zone is ahead of UTC at the given moment, in seconds.
int LocalOffsetSeconds(int64_t utcTicks);
/// Monotonic seconds since start-up; moves during a frame.
double RealSeconds();

/// The following stand still during a frame.
int FrameCount();
float Time();
float DeltaTime();
float UnscaledTime();
float UnscaledDeltaTime();

float TimeScale();
void SetTimeScale(float scale);

/// Measures the new frame. Scaled time advances by at most a third of a second, so a stall is not a leap.
void BeginFrame();

void UseVirtualTime(int64_t unixSeconds);
bool IsVirtual();
/// Moves UTC and real time on, virtual or not.
void Advance(double seconds);
void OverrideLocalOffset(std::optional<int> seconds);
/// Back to the machine's clocks, at frame 0.
void Reset();

}  // namespace Clock
