/*
 * Times how long the text generator takes to lay out marked-up sentences, left to right and right
 * to left. The registrations at the end supply the sentence, direction and lengths to one shared
 * body.
 */
#include "engine/base/Utf.h"
#include "engine/text/DynamicFont.h"
#include "lib/text/layout/SmartTextGenerator.h"

#include <benchmark/benchmark.h>

namespace {

using Ombrel::Localisation::BidiMode;

/// Lays out a new text of the given length each time, with every glyph already in the atlas.
void LayOutText(benchmark::State& state, std::string_view sentence, BidiMode direction) {
    // The leading space keeps the two texts different, so that taking turns never hands the
    // generator the same text twice running.
    std::string texts[2] = {"", " "};
    // Whole sentences are added, so a text may run past the asked length by less than one
    // sentence.
    while (Utf::Length16(texts[0]) < static_cast<size_t>(state.range())) {
        texts[0] += sentence;
        texts[1] += sentence;
    }
    const Ombrel::UI::SmartTextGenerationSettings settings{
        .font = std::make_shared<DynamicFont>(
            std::vector<std::string>{"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                     "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf"}),
        .fontSize = 44,
        .bidiMode = direction,
        .generationExtents = {1200, 0},
        .verticalOverflow = Ombrel::UI::VerticalWrapMode::Overflow,
    };

    Ombrel::UI::SmartTextGenerator generator;
    // Untimed, and with the second text, because the timed loop begins with the first.
    generator.Populate(texts[1], settings);
    size_t turn = 0;
    for ([[maybe_unused]] auto _ : state) {
        generator.Populate(texts[turn++ % 2], settings);
    }
    state.SetComplexityN(state.range());
}

// Runs at 1000, 10000 and 100000, and fits the times to a straight line.
BENCHMARK_CAPTURE(LayOutText, English,
                  "Your <b>kitten</b> has <c=#E5484D>amber</c> eyes and a <s=1.2>very</s> fluffy tail (level 12). ",
                  BidiMode::LeftToRight)
    ->RangeMultiplier(10)
    ->Range(1000, 100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LayOutText, Arabic, "لدى <b>قطتك</b> عينان <c=#E5484D>لامعتان</c> وذيل كثيف (المستوى 12). ",
                  BidiMode::RightToLeft)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
