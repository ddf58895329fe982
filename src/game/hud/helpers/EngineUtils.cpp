/*
 * Tells whether one rectangle's side edges fall within another's, and copies a texture by reading
 * back its pixels.
 */
#include "game/hud/helpers/EngineUtils.h"

#include "engine/canvas/RectTransform.h"
#include "engine/render/Texture.h"

bool EngineUtils::OverlapsHorizontalWorldSpace(const RectTransform& rect1, const RectTransform& rect2) {
    const auto first = rect1.WorldCorners(), second = rect2.WorldCorners();
    // The comparison is strict: edges that merely touch do not count.
    const auto isInside = [&second](float x) { return x > second.front().x && x < second.back().x; };
    return isInside(first.front().x) || isInside(first.back().x);
}

std::shared_ptr<Texture> EngineUtils::ToTexture2D(const Texture& texture) {
    return std::make_shared<Texture>(texture.ReadPixels());
}
