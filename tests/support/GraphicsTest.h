#pragma once

#include <ostream>

#include "engine/render/Window.h"
#include "support/EngineTest.h"

/// The base fixture with an offscreen window, for tests that look at pixels.
class GraphicsTest : public EngineTest {
protected:
    Window m_window{{.size = {128, 128}, .offscreen = true}};
};

void PrintTo(Colour32 colour, std::ostream* out);

/// Whether no channel differs by more than the tolerance.
testing::AssertionResult LooksLike(Colour32 actual, Colour32 expected, int tolerance = 2);

/// Saves `NAME.png` in the folder that `$VELMORA_TEST_PICTURES` names, if any, for a person to look at.
void KeepPicture(const Image& image, std::string_view name);
