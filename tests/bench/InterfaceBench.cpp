#include <benchmark/benchmark.h>

#include "Allocations.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/controls/ScrollView.h"
#include "engine/scene/Frame.h"
#include "lib/text/SmartText.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"
#include "lib/ui/widgets/masks/SoftMask.h"
#include "support/BuildObject.h"
#include "support/NumberedCells.h"

namespace {

/// A frame in which a grid of that many cells scrolls by 40 units.
void ScrollAGrid(benchmark::State& state) {
    const auto root = BuildObject(R"({components: [Canvas], children: [{name: Grid, prefab: ui/ScrollGrid},
        {name: Cell, active: false, prefab: ui/Card, components: [ScrollGridObject], children: [{style: Body, text: Mittens}]}]})");
    NumberedCells cells;
    cells.count = static_cast<int>(state.range());
    cells.source = root->Find("Cell")->GetComponent<ScrollGridObject>();
    const auto grid = root->Find("Grid")->GetComponent<ScrollGrid>();
    grid->SetProvider(&cells);
    Frame::Step(false);

    const float step = 40 / grid->GetComponent<ScrollView>()->Content().Size().y;
    for ([[maybe_unused]] auto _ : state) {
        grid->SetNormalisedScrollPosition(std::fmod(grid->NormalisedScrollPosition() + step, 1.0f));
        Frame::Step(false);
    }
    state.counters["cell objects"] = static_cast<double>(cells.shown.size());
    Frame::Shutdown();
}
BENCHMARK(ScrollAGrid)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

/// A frame, and the canvas's check of each mesh, with 100 texts of that many characters that do not change.
void KeepTextsStill(benchmark::State& state) {
    const auto root = BuildObject("{components: [Canvas], children: [{name: Label, style: Body}]}");
    const auto label = root->Find("Label")->GetComponent<SmartText>();
    label->SetText(std::string(state.range(), 'a'));
    std::vector<Handle<SmartText>> texts;
    for (int i = 0; i < 100; ++i) texts.emplace_back(Instantiate(label, root))->Rebuild();

    for ([[maybe_unused]] auto _ : state) {
        Frame::Step(false);
        for (const auto& text : texts) text->Rebuild();
    }
    Frame::Shutdown();
}
BENCHMARK(KeepTextsStill)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// 100 cards, each faded at its sliced edge by a soft mask inside a list's soft mask.
Handle<SceneObject> BuildSoftMaskedCards() {
    const std::string card =
        "{components: [SoftMask: {sprite: fade-edges, spriteBorderMode: Sliced}], children: [{tint: white, components: "
        "[SoftMaskable]}, {style: Body, text: Mittens, components: [SoftMaskable]}]},";
    std::string cards;
    while (cards.size() < 100 * card.size()) cards += card;
    const auto root = BuildObject(
        "{components: [Canvas], children: [{name: List, components: [SoftMask: {sprite: glow}], "
        "grid: {cell: 96}, children: [" +
        cards + "]}]}");
    Frame::Step(false);
    Frame::Step(false);
    return root;
}

/// A frame in which the cards do not move.
void KeepSoftMasksStill(benchmark::State& state) {
    const auto root = BuildSoftMaskedCards();
    const int measured = Ombrel::UI::SoftMask::LevelsComputed();
    state.counters["allocations"] = static_cast<double>(StepFramesCountingAllocations(state));
    state.counters["levels_measured"] = Ombrel::UI::SoftMask::LevelsComputed() - measured;
    Frame::Shutdown();
}
BENCHMARK(KeepSoftMasksStill)->Unit(benchmark::kMicrosecond);

/// A frame in which the list, and every card with it, moves by a unit: each mask measures again only what moving
/// changes, and writes it into its materials.
void MoveSoftMasks(benchmark::State& state) {
    const auto root = BuildSoftMaskedCards();
    RectTransform& list = RectTransform::Of(*root->Find("List"));
    const int measured = Ombrel::UI::SoftMask::LevelsComputed();
    float x = 0;
    for ([[maybe_unused]] auto _ : state) {
        list.SetAnchoredPosition({x = x < 50 ? x + 1 : 0, 0});
        Frame::Step(false);
    }
    state.counters["levels_per_frame"] = static_cast<double>(Ombrel::UI::SoftMask::LevelsComputed() - measured) /
                                         static_cast<double>(state.iterations());
    Frame::Shutdown();
}
BENCHMARK(MoveSoftMasks)->Unit(benchmark::kMicrosecond);

}  // namespace
