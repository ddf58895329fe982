/*
 * Sets a wanted height each late update from the height first found plus a share of the canvas's
 * spare height.
 */
#include "game/hud/layout/GrowWithScreen.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"

VELMORA_TYPE(GrowWithScreen)

namespace {

/// The canvas is never less high than this; a squarer screen makes it higher.
constexpr float LeastCanvasHeight = 1125;

}  // namespace

void GrowWithScreen::Describe(Type<GrowWithScreen>& type) {
    type.Needs<RectTransform>().Optional("share", &GrowWithScreen::m_share);
}

void GrowWithScreen::OnLateUpdate() {
    RectTransform& rect = RectTransform::Of(*this);
    // Taken once, before any growth, since reading it again would add the spare height repeatedly.
    if (m_baseHeight < 0) m_baseHeight = rect.WantedSize().y;
    const Canvas* canvas = Canvas::RootOf(Object());
    if (!canvas || m_baseHeight <= 0) return;
    // A canvas of 1325 has 200 to spare; with share 0.5, a base of 400 becomes 500.
    const float spare = std::max(RectTransform::Of(*canvas).Size().y - LeastCanvasHeight, 0.0f);
    const float height = m_baseHeight + spare * m_share;
    if (rect.WantedSize().y != height) rect.SetWantedSize({rect.WantedSize().x, height});
}
