// Players' names pass through markup, shaping and layout. The last bytes choose the settings and the rest is the text.

#include "engine/base/Console.h"
#include "lib/text/layout/SmartTextGenerator.h"
#include "lib/text/localisation/Capitalise.h"
#include "support/BlockFont.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace Ombrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Console::SetPrintThreshold(Console::Severity::Error);
    FuzzedDataProvider input(data, size);
    // Both ends are included, so upTo(3) gives 0, 1, 2 or 3.
    const auto upTo = [&](int most) { return input.ConsumeIntegralInRange(0, most); };

    const auto font = std::make_shared<BlockFont>();
    if (input.ConsumeBool()) {
        font->Missing = u" a…\uFEFB";
    }
    // A braced list is evaluated in order, so moving a field changes what a saved input means.
    // Extents run from -10 to 240, which tries empty and negative boxes too, and spacing runs from
    // -2 to 2.
    const UI::SmartTextGenerationSettings settings{
        .font = font,
        .fontSize = upTo(40),
        .bidiMode = static_cast<Localisation::BidiMode>(upTo(3)),
        .generationExtents = {upTo(250) - 10, upTo(250) - 10},
        .textAnchor = static_cast<TextAnchor>(upTo(8)),
        .alignByGeometry = input.ConsumeBool(),
        .horizontalOverflow = static_cast<UI::HorizontalWrapMode>(upTo(3)),
        .verticalOverflow = static_cast<UI::VerticalWrapMode>(upTo(1)),
        .characterSpacing = static_cast<float>(upTo(4) - 2),
        .resizeTextForBestFit = input.ConsumeBool(),
        .resizeTextMinSize = upTo(40),
        .resizeTextMaxSize = upTo(40),
        .unruntWordFit = input.ConsumeBool(),
    };
    // Takes all that is left, so every draw for the settings has to come before it.
    const std::string text = input.ConsumeRemainingBytesAsString();

    UI::SmartTextGenerator generator;
    generator.GetPreferredHeight(text, settings);
    generator.Populate(text, settings);
    Localisation::RichTextCapitalise::ToUpperRichText(text);

    // Reordering must draw each character exactly once.
    std::vector<int> timesDrawn(generator.CharacterCount());
    for (const UI::GlyphQuad& quad : generator.Quads()) {
        // An index outside the text makes at() throw, which ends the run just as a wrong count
        // does.
        ++timesDrawn.at(quad.CharIndex);
    }
    // With 3 characters and quads for 0, 1 and 1, the counts are 1, 2 and 0: a single entry equals
    // 1, not three, so this aborts.
    if (std::ranges::count(timesDrawn, 1) != generator.CharacterCount()) {
        std::abort();
    }
    return 0;
}
