// Frames of 1280 x 720. The CPU column covers the rasteriser's threads too.

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include "../engine/render/Worm.h"
#include "BareLoop.h"
#include "engine/base/Clock.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Window.h"
#include "engine/render/gpu/GpuProgram.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/MeshRenderer.h"
#include "engine/scene/Frame.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "support/BuildObject.h"

namespace {

/// A floor and a wall that fill the view, under a sun.
class Room {
public:
    // The scene text goes through fmt, so doubled braces come out single and the two bare pairs
    // take `effects`, then `shadowStrength`. `effects` joins the camera's component list and may
    // name several components, separated by commas; when empty it leaves only a trailing comma,
    // which a YAML flow list allows.
    explicit Room(float shadowStrength, std::string_view effects = "") {
        Clock::UseVirtualTime(0);
        m_root = BuildObject(fmt::format(R"(
            children:
              - position: [0, 9, -24]
                rotation: [12, 0, 0]
                components: [Camera: {{fieldOfView: 40}}, {}]
              - rotation: [50, 30, 0]
                components: [Light: {{intensity: 0.6, shadowStrength: {}}}, Light: {{kind: Ambient, intensity: 0.5}}]
              - {{rotation: [90, 0, 0], scale: 60, components: [MeshRenderer: {{mesh: Quad, materials: {{shader: Lit}}}}]}}
              - {{position: [0, 0, 8], scale: 60, components: [MeshRenderer: {{mesh: Quad, materials: {{shader: Lit}}}}]}})",
                                         effects, shadowStrength));
    }
    // Runs before the members are destroyed, so the window still exists while the frame shuts
    // down. The clock reset keeps virtual time from leaking into the next benchmark.
    ~Room() {
        Frame::Shutdown();
        Clock::Reset();
    }

    void AddBalls(int count) const {
        for (int i = 0; i < count; ++i) {
            const auto ball = BuildObject(
                "{scale: 2, components: [MeshRenderer: {mesh: Sphere, castShadows: true, materials: {shader: Lit}}]}");
            // Being under the root is what lets a search from `Root()` find the balls.
            ball->SetParent(m_root);
            // Rows of thirteen, filled left to right and then upwards: ball 14 is second in the
            // second row, at x = -14 + 2.3 = -11.7 and y = 1 + 2.3 = 3.3. The division must stay
            // in integers.
            ball->SetPosition({-14 + i % 13 * 2.3f, 1 + i / 13 * 2.3f, 5});
        }
    }

    /// Each of 1,600 triangles.
    void AddDancers(int count) const {
        // Mounted first, because the objects below ask for the model by this name.
        MountModel("Worm", WormGlb(20));
        for (int i = 0; i < count; ++i) {
            const auto worm = BuildObject(R"(
                model: Worm
                components:
                  - ClipPlayer: {playAutomatically: true, clips: {Sway: {loop: true, tracks: {
                      "Top:rotation.z": {0: -40, 1: 40}, "Skin:blendShape.Fat": {0: 60, 1: 100}}}}})");
            worm->SetPosition({-12 + i * 2.6f, 0, -3 + i % 2 * 3});
        }
    }

    /// The game's living room with its starting furniture, in place of the bare floor and wall.
    void Furnish() const {
        // Has to come before the cloning: the clones go under the same root, and their renderers
        // would be switched off too. Balls added earlier are hidden as well.
        for (const auto& bare : m_root->GetComponentsInChildren<MeshRenderer>()) bare->SetEnabled(false);
        const auto room = Assets::LoadPrefab("rooms/LivingRoom");
        room->Find("Shell")->Clone(m_root);
        const auto props = Assets::Load<Data::PropDatabaseList>("config/Props");
        // Spots that are inactive in the prefab get their furniture too.
        for (const auto& spot : room->GetComponentsInChildren<SanctuaryPropSpace>(Inactive::Include)) {
            const auto prop = Assets::LoadPrefab(props->GetPropByID(spot->PlaceholderPropID())->Template.AssetName());
            // Only the spot's position is carried over, not its rotation or scale.
            prop->Find("Model")->Clone(m_root)->SetPosition(spot->Object().Position());
        }
    }

    void DrawFrame() {
        // A fixed step, so the animation advances equally per frame however long a frame takes to
        // draw.
        Clock::Advance(1.0 / 60);
        Frame::Step();
        m_window.Present();
    }

    SceneObject& Root() const { return *m_root; }

private:
    // Declared before the root, so it is created first and destroyed last.
    Window m_window{{.offscreen = true}};
    Handle<SceneObject> m_root;
};

void Measure(benchmark::State& state, Room& room) {
    room.DrawFrame();
    // Throws away the counts of the frame above, which would otherwise be averaged into the timed
    // ones.
    Graphics::TakeStatistics();
    for (auto _ : state) room.DrawFrame();
    const DrawStatistics drawn = Graphics::TakeStatistics();
    state.counters["triangles"] = {static_cast<double>(drawn.triangles), benchmark::Counter::kAvgIterations};
    state.counters["draws"] = {static_cast<double>(drawn.drawCalls), benchmark::Counter::kAvgIterations};
}

/// 30,000 triangles. The two take turns, so that a busy machine slows both alike.
void SceneAgainstBareGl(benchmark::State& state) {
    Room room(0);
    room.AddBalls(52);
    room.DrawFrame();
    const BareLoop bare(room.Root().GetComponentsInChildren<MeshRenderer>());
    double engineTime = 0, bareTime = 0;
    for (auto _ : state) {
        // Processor time of the whole process, so waiting does not count. The ticks need no
        // conversion, since only their ratio is reported.
        const auto start = std::clock();
        room.DrawFrame();
        const auto middle = std::clock();
        bare.DrawFrame();
        engineTime += static_cast<double>(middle - start);
        bareTime += static_cast<double>(std::clock() - middle);
    }
    state.counters["engine/bare"] = engineTime / bareTime;
    // The frame drawn ahead of the loop is still in the statistics, hence the extra one: 9
    // iterations mean 10 frames.
    state.counters["triangles"] = static_cast<double>(Graphics::TakeStatistics().triangles / (state.iterations() + 1));
}

/// What a furnished room with ten moving cats asks for.
void LivelyRoom(benchmark::State& state, float shadowStrength, std::string_view effects) {
    Room room(shadowStrength, effects);
    room.AddBalls(17);
    room.AddDancers(10);
    Measure(state, room);
}

void FurnishedRoom(benchmark::State& state) {
    Room room(0);
    room.Furnish();
    Measure(state, room);
}

// Wall time decides how many iterations run, while the CPU column sums all threads of the process.
void AsFrames(benchmark::internal::Benchmark* benchmark) {
    benchmark->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(SceneAgainstBareGl)->Apply(AsFrames);
BENCHMARK(FurnishedRoom)->Apply(AsFrames);
BENCHMARK_CAPTURE(LivelyRoom, plain, 0, "")->Apply(AsFrames);
BENCHMARK_CAPTURE(LivelyRoom, shadows, 1, "")->Apply(AsFrames);
// This case and the two after it keep the shadows on, so their extra cost reads against `shadows`,
// not `plain`.
BENCHMARK_CAPTURE(LivelyRoom, fast_antialiasing, 1, "PostProcessLayer: {antialiasing: FastApproximate, fastMode: true}")
    ->Apply(AsFrames);
BENCHMARK_CAPTURE(LivelyRoom, multisampling, 1, "PostProcessLayer: {antialiasing: Multisample}")->Apply(AsFrames);
BENCHMARK_CAPTURE(LivelyRoom, depth_of_field, 1,
                  "PostProcessLayer, PostProcessVolume: {profile: {depthOfField: {focalLength: 100, aperture: 1.4}}}")
    ->Apply(AsFrames);

}  // namespace
