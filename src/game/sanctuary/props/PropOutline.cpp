/*
 * Draws an outline by swapping each renderer's materials for copies that use an outline shader.
 * The constructor builds both lists, Begin puts the copies on and Hide puts the originals back.
 * Show and Pulse run tweens that drive tint and thickness through the shared copies, with one
 * tween active at a time.
 */
#include "game/sanctuary/props/PropOutline.h"

#include "engine/assets/Type.h"
#include "engine/render/Material.h"
#include "engine/render/scene/Renderer.h"
#include "game/sanctuary/props/SanctuaryPropSpawner.h"

void OutlineStyle::Describe(Type<OutlineStyle>& type) {
    type.Optional("tint", &OutlineStyle::OutlineTint)
        .Optional("thickness", &OutlineStyle::OutlineThickness)
        .Optional("colour", &OutlineStyle::OutlineColour)
        .Optional("cullingMode", &OutlineStyle::OutlineCullingMode)
        .Optional("stencilComp", &OutlineStyle::OutlineStencilComp);
}

PropOutline::PropOutline(const SceneObject& prop, const OutlineStyle& style, int stencil) : m_style(style) {
    for (const auto& renderer : prop.GetComponentsInChildren<Renderer>(Inactive::Include)) {
        MaterialHandler handler{renderer, renderer->Materials(), {}};
        for (const auto& source : handler.OriginalMaterials) {
            // A null material keeps its place, so that both lists have the same length and order.
            handler.OutlineMaterials.push_back(source ? OutlineCopyOf(source, stencil) : nullptr);
        }
        m_materialHandler.push_back(std::move(handler));
    }
}

std::shared_ptr<Material> PropOutline::OutlineCopyOf(const std::shared_ptr<Material>& source, int stencil) {
    // Renderers that share a material also share its copy. The reference points into the map, so
    // filling it below stores the copy.
    std::shared_ptr<Material>& copy = m_outlineMaterialDict[source];
    if (copy) return copy;
    copy = std::make_shared<Material>(*source);
    copy->SetShader(SanctuaryPropSpawner::GetOutlineShader(source->GetShader()));
    // Stencil values have 8 bits, so 300 becomes 44.
    copy->SetInt("_Stencil", stencil % 256);
    // Sent one higher than the enum's value, so Back, which is 2, goes out as 3. Reordering
    // OutlineCull would change what the shader gets.
    copy->SetInt("_OutlineCull", static_cast<int>(m_style.OutlineCullingMode) + 1);
    copy->SetInt("_StencilComp", static_cast<int>(m_style.OutlineStencilComp));
    copy->SetColour("_OutlineColour", m_style.OutlineColour);
    return copy;
}

void PropOutline::Show(float delay, float duration, Ease ease) {
    if (delay < 0) return Begin(1);
    Begin(0);
    m_activeTween = Tween::Sequence(this).Insert(delay, Fade(0, 1, duration, ease)).SetUnscaled();
}

void PropOutline::Pulse(float delay, float duration) {
    if (delay < 0) return Begin(1);
    Begin(0);
    const float half = duration / 2;
    // With a delay of 0.2 and a duration of 0.6 it grows from 0.2 to 0.5, shrinks until 0.8 and
    // then hides.
    m_activeTween = Tween::Sequence(this)
                        .Insert(delay, Fade(0, 1, half, Ease::OutQuad))
                        .Insert(delay + half, Fade(1, 0, half, Ease::OutQuad))
                        .SetUnscaled()
                        .OnComplete([this] { Hide(); });
}

void PropOutline::Hide() {
    // The member is emptied before the kill, so a nested Hide from Pulse's callback would find no
    // tween left to kill.
    std::exchange(m_activeTween, {}).Kill(true);
    for (const MaterialHandler& handler : m_materialHandler) {
        if (handler.Renderer) handler.Renderer->SetMaterials(handler.OriginalMaterials);
    }
}

void PropOutline::Begin(float strength) {
    // Killed before the swap, so that a Hide set off by the old tween cannot take the new outline
    // off again.
    std::exchange(m_activeTween, {}).Kill(true);
    for (const MaterialHandler& handler : m_materialHandler) {
        if (handler.Renderer) handler.Renderer->SetMaterials(handler.OutlineMaterials);
    }
    SetTint(strength);
    SetThickness(strength);
}

Tween PropOutline::Fade(float from, float to, float seconds, Ease thicknessEase) {
    const Tween tint = Tween::Value(this, from, to, seconds, [this](float strength) { SetTint(strength); });
    const Tween thickness = Tween::Value(this, from, to, seconds, [this](float strength) { SetThickness(strength); });
    // Both run side by side, but the ease given applies to the thickness alone.
    return Tween::Sequence(this).Append(tint).Join(thickness.SetEase(thicknessEase));
}

void PropOutline::SetTint(float strength) const {
    // Scales the style's own alpha: 0.8 at strength 0.5 gives 0.4.
    const Colour tint = m_style.OutlineTint.WithAlpha(m_style.OutlineTint.a * strength);
    for (const auto& [source, copy] : m_outlineMaterialDict) copy->SetColour("_OutlineTint", tint);
}

void PropOutline::SetThickness(float strength) const {
    const float thickness = m_style.OutlineThickness * strength;
    for (const auto& [source, copy] : m_outlineMaterialDict) copy->SetFloat("_Thickness", thickness);
}
