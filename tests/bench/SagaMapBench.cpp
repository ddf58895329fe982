#include <benchmark/benchmark.h>

#include "FrameCost.h"
#include "driver/Driver.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/render/Graphics.h"
#include "engine/render/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingData.h"
#include "game/progression/SagaMapScreen.h"
#include "game/progression/map/CameraScrollComponent.h"
#include "game/progression/map/SagaMapArcs.h"
#include "lib/ui/flow/FlowManager.h"
#include "support/BakedBalancing.h"

namespace {

constexpr int Chapters = 20;
constexpr int NodesPerChapter = 10;
/// The islands stand this far apart along the map.
constexpr float IslandSpacing = 100;

/// The game's own saga of three chapters, grown to twenty of ten tasks each: the new rows copy the third chapter's.
Json TwentyChapters() {
    const Json& baked = BakedBalancing::Messages()["balancing_data"];
    Json nodes = baked["saga_map_node"], photos = baked["photo_node"], chapters = baked["chapter"];
    const auto copyOf = [](const Json& table, std::string_view id) {
        for (const Json& row : table.AsArray()) {
            if (row["id"].AsString() == id) return row;
        }
        throw std::runtime_error(Format("no row {0}", id));
    };
    for (int arc = 4; arc <= Chapters; ++arc) {
        Json chapter = copyOf(chapters, "chapter_3");
        chapter["id"] = Format("chapter_{0}", arc);
        chapter["saga_arc_id"] = arc;
        chapters.AsArray().push_back(std::move(chapter));
        for (int node = 1; node <= NodesPerChapter; ++node) {
            const std::string id = Format("{0}_{1}", arc, node);
            Json row = copyOf(nodes, Format("3_{0}", node));
            row["id"] = id;
            row["arc_id"] = arc;
            row["arc_node_id"] = node;
            row["order_id"] = (arc - 1) * NodesPerChapter + node - 1;
            row["after_flow_conversation_id"] = "";
            row["before_flow_conversation_id"] = "";
            nodes.AsArray().push_back(std::move(row));
            Json photo = copyOf(photos, Format("3_{0}", node));
            photo["id"] = id;
            photos.AsArray().push_back(std::move(photo));
        }
    }
    Json tables = Json::Object{};
    tables["saga_map_node"] = std::move(nodes);
    tables["photo_node"] = std::move(photos);
    tables["chapter"] = std::move(chapters);
    return tables;
}

/// Seventeen more islands, copies of the third, each one bridge further along, and the far bookend past the last.
void GrowTheMap(const std::string& scene) {
    if (scene != "SagaMapScreen") return;
    const auto arcs = Scenes::FindComponents<SagaMapArcUI>();
    Handle<SagaMapArcUI> last;
    for (const auto& arc : arcs) {
        if (!last || arc->Object().Position().x > last->Object().Position().x) last = arc;
    }
    SceneObject* map = last->Object().Parent();
    for (int island = 3; island < Chapters; ++island) {
        const auto copy = Instantiate(Handle<SceneObject>(&last->Object()), Handle<SceneObject>(map));
        Vec3 position = last->Object().LocalPosition();
        position.x += IslandSpacing * static_cast<float>(island - 2);
        copy->SetLocalPosition(position);
    }
    SceneObject& end = *map->Find("End");
    Vec3 position = end.LocalPosition();
    position.x += IslandSpacing * (Chapters - 3);
    end.SetLocalPosition(position);
    for (const auto& scroll : Scenes::FindComponents<CameraScrollComponent>()) scroll->ReadBookends();
}

/// The saga map of 200 tasks over 20 chapters, beside the home in the same run: `home_frame_ms` is the home's mean
/// frame over two seconds; `open_ms` the time from the trigger until the map's first frame is on the screen;
/// `still_frame_ms` the mean frame of the map standing at its start; `scroll_frame_ms` the mean frame while the camera
/// travels from the first island to the last over four seconds, with the triangles and draw calls of a frame on the
/// way (`scroll_triangles`, `scroll_draws`); each `ratio` is a frame over the home's, and each `cpu_ratio` the same in
/// processor time over all threads; `arcs_drawn` the most islands drawn at once on the way.
void SagaMapOf200(benchmark::State& state) {
    Drive::Driver driver({.realTime = true});
    driver.RunScript("wait-view SanctuaryScreen\nwait 2");
    SelectLevel(driver, state);
    BalancingData::InUse().Load(TwentyChapters());
    FlowManager::Instance()->OnSceneLoaded.Subscribe(nullptr, std::function<void(const std::string&)>(GrowTheMap));
    const FrameCost home = MeanFrame(driver, 2);
    state.counters["home_frame_ms"] = home.wallMs;

    for (auto _ : state) {
        const double start = Clock::RealSeconds();
        FlowManager::Instance()->Trigger("GoToSagaMap");
        do driver.Step();
        while (FlowManager::Instance()->CurrentViewName() != SagaMapScreen::ScreenName);
        driver.Step();
        state.counters["open_ms"] = (Clock::RealSeconds() - start) * 1000;
    }
    driver.RunScript("wait 3");
    const auto& screen = *GameContext::Instance()->SagaMapScreen;
    state.counters["nodes"] = static_cast<double>(screen.AllContainers().size());
    state.counters["arcs"] = static_cast<double>(screen.Arcs().size());

    const auto scroll = Scenes::FindComponents<ScrollView>();
    for (const auto& view : scroll) {
        if (view->Object().Name() == "Drag") view->SetNormalisedPosition(Horizontal, 0);
    }
    driver.Step();
    CountBesideHome(state, "still", MeanFrame(driver, 2), home);
    const float cameraStart = screen.WorldCamera()->Object().Position().x;
    int drawn = 0;
    Graphics::TakeStatistics();
    int frames = 0;
    const FrameCost scrolling = MeanFrame(driver, 4, [&](double t) {
        ++frames;
        for (const auto& view : scroll) {
            if (view->Object().Name() == "Drag") view->SetNormalisedPosition(Horizontal, static_cast<float>(t));
        }
        drawn = std::max(drawn, static_cast<int>(std::ranges::count_if(
                                    screen.Arcs(), [](const auto& arc) { return arc->Object().IsActiveSelf(); })));
    });
    const DrawStatistics stats = Graphics::TakeStatistics();
    state.counters["scroll_triangles"] = static_cast<double>(stats.triangles) / frames;
    state.counters["scroll_draws"] = static_cast<double>(stats.drawCalls) / frames;
    state.counters["camera_travel"] = screen.WorldCamera()->Object().Position().x - cameraStart;
    CountBesideHome(state, "scroll", scrolling, home);
    state.counters["arcs_drawn"] = drawn;
    FlowManager::Instance()->OnSceneLoaded.Unsubscribe(nullptr);
}

BENCHMARK(SagaMapOf200)->Apply(AtEveryLevel);

}  // namespace
