#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

namespace Drive {
class Driver;
}

/// What a frame costs on average over a stretch of real time.
struct FrameCost {
    double wallMs = 0;
    /// Processor time a frame takes over all threads (the software renderer's among them), which leaves out the time
    /// spent waiting for a turn on a busy machine.
    double processorMs = 0;
};

/// The process's processor time so far, over all its threads, in milliseconds.
double ProcessMilliseconds();

/// Steps the driver for that many real seconds; `each`, when given, is called before every frame with the share of the
/// stretch that has passed, from 0 to 1.
FrameCost MeanFrame(Drive::Driver& driver, double seconds, const std::function<void(double)>& each = {});

/// Counts `NAME_frame_ms`, and `NAME_ratio` and `NAME_cpu_ratio` over the home's frame in the same run.
void CountBesideHome(benchmark::State& state, const std::string& name, const FrameCost& cost, const FrameCost& home);

/// Selects the quality level that the benchmark's argument names (0 the cheapest), in place of the one that the first
/// start's check chose by how busy the machine was, and labels the run with it and the size it renders at.
void SelectLevel(Drive::Driver& driver, benchmark::State& state);

/// Runs a screen's benchmark at each quality level: `NAME/level:0` is Low.
void AtEveryLevel(benchmark::internal::Benchmark* benchmark);
