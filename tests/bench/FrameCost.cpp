/*
 * Measures what a frame costs in real time and in processor time, for benchmarks that drive the
 * whole game. A benchmark picks its level with SelectLevel, takes one MeanFrame at home and one on
 * its own screen, and hands both to CountBesideHome. The ratios compare two stretches of the same
 * run.
 */
#include "FrameCost.h"

#include <sys/resource.h>

#include <fmt/format.h>

#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/render/Quality.h"
#include "engine/render/Window.h"
#include "lib/content/quality/DeviceQualityManager.h"

double ProcessMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The microseconds become a fraction: 1 s and 500,000 µs give 1.5, so 1500 ms once scaled
    // below.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return (seconds(usage.ru_utime) + seconds(usage.ru_stime)) * 1000;
}

FrameCost MeanFrame(Drive::Driver& driver, double seconds, const std::function<void(double)>& each) {
    int frames = 0;
    const double start = Clock::RealSeconds();
    const double startProcessor = ProcessMilliseconds();
    // `seconds` must be above zero: `now` starts at 0, so at least one frame then runs and the
    // divisions below have a count. The time that `each` takes is part of the frame.
    for (double now = 0; now < seconds; now = Clock::RealSeconds() - start, ++frames) {
        if (each) each(now / seconds);
        driver.Step();
    }
    // Reads the clock again, since the last frame may run past `seconds`.
    return {(Clock::RealSeconds() - start) * 1000 / frames, (ProcessMilliseconds() - startProcessor) / frames};
}

void CountBesideHome(benchmark::State& state, const std::string& name, const FrameCost& cost, const FrameCost& home) {
    state.counters[name + "_frame_ms"] = cost.wallMs;
    // 12 ms against 8 ms at home gives 1.5.
    state.counters[name + "_ratio"] = cost.wallMs / home.wallMs;
    state.counters[name + "_cpu_ratio"] = cost.processorMs / home.processorMs;
}

void SelectLevel(Drive::Driver& driver, benchmark::State& state) {
    auto& qualities = Ombrel::DeviceQualities::DeviceQualityManager::Instance()->GetDeviceQuality();
    // `at` throws when the argument is not an index into the level names.
    qualities.ApplyUserQualitySettings(qualities.GetSettingNames().at(static_cast<size_t>(state.range(0))));
    // Long enough for the level's targets and shaders to be made before anything is timed.
    driver.RunScript("wait 3");
    const auto size = Window::Current()->RenderSize();
    state.SetLabel(fmt::format("{} {}x{}", Quality::Current().name, size.width, size.height));
}

void AtEveryLevel(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("level")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);
}
