// The CPU column covers the rasteriser's threads too.

#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/base/Clock.h"
#include "engine/render/Graphics.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "support/BuildObject.h"

namespace {

/// From asking for a look that no cat has yet, with masks that must be read first, until its coat is drawn.
void BakeOneCoat(benchmark::State& state) {
    const Window window({.offscreen = true});
    BuildObject("{prefab: cats/CatSystems}");
    const auto cat = BuildObject("{prefab: cats/CatModel}")->GetComponent<CatVisualsMaterial>();
    uint8_t count = 0;
    const auto bake = [&] {
        ++count;
        Assets::UnloadUnused();
        cat->Initialise(CatVisuals{.BaseColour = uint8_t(8 + count % 11),
                                   .PrimaryPatternColour = 25,
                                   .PrimaryPatternMarking = uint8_t(count % 15),
                                   .SecondaryPatternMarking = uint8_t(count % 6),
                                   .ColourLogic = 1});
        while (cat->IsLoading()) Frame::Step(false);
        Graphics::Finish();
    };
    bake();  // Compiles the shader.
    for (auto _ : state) bake();
    Frame::Shutdown();
    Clock::Reset();
}
BENCHMARK(BakeOneCoat)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
