/*
 * Chooses which renderers stand for a group in a view by comparing its scaled height with the
 * view's height at its distance. Enabling the group writes it into each listed renderer and
 * disabling clears it there; the choice is worked out afresh on each query, so no current level is
 * kept.
 */
#include "engine/render/scene/LodGroup.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/render/Quality.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Renderer.h"

VELMORA_TYPE(LodGroup)

namespace {

bool Holds(const LodGroup::Level& level, const Renderer& renderer) {
    return std::ranges::find(level.renderers, &renderer, &Handle<Renderer>::Get) != level.renderers.end();
}

}  // namespace

void LodGroup::Level::Describe(Type<Level>& type) {
    type.Optional("minHeight", &Level::minHeight).Required("renderers", &Level::renderers);
}

void LodGroup::Describe(Type<LodGroup>& type) {
    type.Optional("size", &LodGroup::m_size).Required("levels", &LodGroup::m_levels);
}

bool LodGroup::Shows(const Renderer& renderer, const Camera& camera) const {
    const float viewHeight = camera.ViewHeightAt(glm::distance(camera.Object().Position(), Object().Position()));
    const float height = m_size * Object().WorldScale().y * Quality::Current().meshDetail;
    // Multiplied out rather than divided: with minHeight 0.5 and a view 10 high, a height of 5
    // still fits.
    const auto fits = [&](const Level& level) { return height >= level.minHeight * viewHeight; };
    // The first fitting level wins. The search stops short of the last one, so find_if returns
    // that when no earlier level fits; this needs a non-empty list, which OnLoaded ensures.
    return Holds(*std::find_if(m_levels.begin(), std::prev(m_levels.end()), fits), renderer);
}

bool LodGroup::CastsWith(const Renderer& renderer) const {
    return Holds(m_levels.back(), renderer);
}

void LodGroup::OnLoaded() {
    if (m_levels.empty()) throw ContentError("'levels' must hold at least one level");
}

void LodGroup::OnEnable() {
    Claim(this);
}

void LodGroup::OnDisable() {
    Claim(nullptr);
}

void LodGroup::Claim(const Handle<LodGroup>& group) const {
    for (const Level& level : m_levels) {
        for (const auto& renderer : level.renderers) {
            if (renderer) renderer->SetLod(group);
        }
    }
}
