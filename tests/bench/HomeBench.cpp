#include <time.h>

#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "BareLoop.h"
#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/scene/Scenes.h"
#include "lib/content/quality/DeviceQualityManager.h"

namespace {

struct Percentiles {
    double p50, p99;
};

double Milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// Milliseconds of CPU that this thread has used, drawing calls and all, but not the rasteriser's own threads.
double ThreadMilliseconds() {
    return Milliseconds(CLOCK_THREAD_CPUTIME_ID);
}

/// Milliseconds of CPU that the whole process has used, the rasteriser's threads among them: the work of a frame,
/// whatever a busy machine makes it wait.
double ProcessMilliseconds() {
    return Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
}

Percentiles Of(std::vector<double> times) {
    std::ranges::sort(times);
    return {times[times.size() / 2], times[(times.size() - 1) * 99 / 100]};
}

/// The home with five cats at each quality level, at 1920 x 1080 and at 1280 x 720, frame by frame in turn with a bare
/// loop that draws the same meshes in the same window, so that a busy machine slows both alike. The level is chosen
/// here, after each resize so that its render size fits the window, rather than left to the first start's evaluation,
/// which picks by how busy the machine happens to be. For each level and size (`Low_1080`, ...): the median and 99th
/// percentile of a frame in milliseconds (`home_Low_1080_ms_p50`, `bare_Low_1080_ms_p50`, ...) and the frames a second
/// at the median (`home_Low_1080_fps`), the home's median against the bare loop's (`home_to_bare_Low_1080`) and its
/// 99th percentile against its median (`p99_to_p50_Low_1080`), the height that the level renders at
/// (`render_height_Low_1080`), and the main thread's own CPU for a frame of the home (`main_cpu_Low_1080_ms_p50`,
/// `_p99`), which tells a spike of the game's own work from one of the rasteriser's threads waiting on a busy machine.
/// `cpu_Low_1080_ms_p50` is the median processor time of a frame of the home over all threads, and
/// `cpu_to_bare_Low_1080` that against the bare loop's: the work a frame asks for, which a busy machine does not
/// stretch as it does the time.
void HomeAgainstBareGl(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript(R"(wait-view SanctuaryScreen
admin POST debug_cat_custom {"cat_custom_id":"Marmalade"}
admin POST debug_cat_custom {"cat_custom_id":"Suki"}
admin POST debug_cat_custom {"cat_custom_id":"Patches"}
restart
wait-view SanctuaryScreen
wait 4)");
    auto& qualities = Ombrel::DeviceQualities::DeviceQualityManager::Instance()->GetDeviceQuality();
    constexpr int Frames = 600;
    for (auto _ : state) {
        for (const std::string& quality : qualities.GetSettingNames()) {
            for (const auto& [height, size] : {std::pair("1080", "1920x1080"), std::pair("720", "1280x720")}) {
                driver.RunScript(fmt::format("resize {}", size));
                qualities.ApplyUserQualitySettings(quality);
                driver.RunScript("wait 3");
                const std::string name = fmt::format("{}_{}", quality, height);
                const BareLoop bare(Scenes::FindComponents<MeshRenderer>());
                std::vector<double> home, bareTimes, mainCpu, homeCpu, bareCpu;
                Graphics::TakeStatistics();
                for (int i = 0; i < Frames; ++i) {
                    const double start = Clock::RealSeconds();
                    const double cpuStart = ThreadMilliseconds();
                    const double processStart = ProcessMilliseconds();
                    driver.Step();
                    mainCpu.push_back(ThreadMilliseconds() - cpuStart);
                    const double middle = Clock::RealSeconds();
                    const double processMiddle = ProcessMilliseconds();
                    bare.DrawFrame();
                    home.push_back((middle - start) * 1000);
                    bareTimes.push_back((Clock::RealSeconds() - middle) * 1000);
                    homeCpu.push_back(processMiddle - processStart);
                    bareCpu.push_back(ProcessMilliseconds() - processMiddle);
                }
                const DrawStatistics drawn = Graphics::TakeStatistics();
                const auto [homeP50, homeP99] = Of(home);
                const auto [bareP50, bareP99] = Of(bareTimes);
                const auto [cpuP50, cpuP99] = Of(mainCpu);
                const double homeCpuP50 = Of(homeCpu).p50, bareCpuP50 = Of(bareCpu).p50;
                state.counters[fmt::format("main_cpu_{}_ms_p50", name)] = cpuP50;
                state.counters[fmt::format("main_cpu_{}_ms_p99", name)] = cpuP99;
                state.counters[fmt::format("home_{}_ms_p50", name)] = homeP50;
                state.counters[fmt::format("cpu_{}_ms_p50", name)] = homeCpuP50;
                state.counters[fmt::format("cpu_to_bare_{}", name)] = homeCpuP50 / bareCpuP50;
                state.counters[fmt::format("home_{}_ms_p99", name)] = homeP99;
                state.counters[fmt::format("home_{}_fps", name)] = 1000 / homeP50;
                state.counters[fmt::format("bare_{}_ms_p50", name)] = bareP50;
                state.counters[fmt::format("home_to_bare_{}", name)] = homeP50 / bareP50;
                state.counters[fmt::format("p99_to_p50_{}", name)] = homeP99 / homeP50;
                state.counters[fmt::format("render_height_{}", name)] = Window::Current()->RenderSize().height;
                state.counters[fmt::format("draws_{}", name)] = static_cast<double>(bare.Draws());
                state.counters[fmt::format("triangles_{}", name)] = static_cast<double>(drawn.triangles / Frames);
            }
        }
    }
}
BENCHMARK(HomeAgainstBareGl)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
