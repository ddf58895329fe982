#include "engine/render/scene/DrawList.h"

#include <algorithm>
#include <set>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LodGroup.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/Roster.h"

namespace {

const ShaderProperty ShadowStrength("uShadowStrength");

/// How far outside the view a skinned caster may be and still be posed for its shadow, in its own heights.
constexpr float LongestShadow = 2;

/// Outlined things with different numbers in "_Stencil" outline each other; zero is kept for everything else.
int StencilReference(const Material& material) {
    return std::clamp(static_cast<int>(material.GetFloat("_Stencil")) + 1, 1, 255);
}

/// "_StencilComp" and "_OutlineCull" count their enumerations from 1, which leaves 0 for a material that sets neither.
RenderState OutlineState(const Material& material) {
    constexpr CullMode CullModes[] = {CullMode::Back, CullMode::None, CullMode::Front, CullMode::Back};
    const int test = std::clamp(static_cast<int>(material.GetFloat("_StencilComp")), 0, 8);
    return {.blend = BlendMode::Alpha,
            .depthWrite = false,
            .cull = CullModes[std::clamp(static_cast<int>(material.GetFloat("_OutlineCull")), 0, 3)],
            .stencil = {.test = test == 0 ? Comparison::Greater : static_cast<Comparison>(test - 1),
                        .pass = StencilOperation::Replace,
                        .reference = StencilReference(material)}};
}

}  // namespace

DrawList::DrawList(const Camera& camera) : m_camera(camera), m_viewProjection(camera.ViewProjection()) {
    for (Renderer* renderer : Roster<Renderer>::All()) Add(*renderer);
    std::ranges::stable_sort(m_items, {},
                             [](const Item& item) { return std::tuple(item.pass, item.order, item.distance); });

    std::set<Light*> updated;
    for (const Item& item : m_items) {
        Light* key = m_lightSets[item.lightSet].Key();
        if (IsShadowed(item) && updated.insert(key).second) UpdateShadows(*key);
    }
}

void DrawList::Add(Renderer& renderer) {
    if (!m_camera.CullingMask().Contains(renderer.Object().Layer())) return;
    if (renderer.Lod() && !renderer.Lod()->Shows(renderer, m_camera)) return;
    const Bounds bounds = renderer.WorldBounds();
    const Mesh* mesh = bounds.MayBeSeenThrough(m_viewProjection) ? renderer.MeshToDraw(m_camera) : nullptr;
    if (!mesh) return;

    const float distance = glm::distance(bounds.Centre(), m_camera.Object().Position());
    const size_t lightSet = LightSetOf(renderer);
    const int slots = std::min(mesh->SubmeshCount(), static_cast<int>(renderer.Materials().size()));
    for (int slot = 0; slot < slots; ++slot) {
        const Material* material = renderer.Materials()[slot].get();
        if (!material || !material->GetShader()) continue;
        const auto add = [&](Pass pass, float sortedDistance) {
            m_items.push_back({pass, material->Order(), sortedDistance, &renderer, mesh, material, slot, lightSet});
        };
        if (material->IsTransparent()) {
            add(Pass::Transparent, -distance);
            continue;
        }
        // By its far side, so that a room is drawn after what stands in it and its hidden pixels cost nothing.
        add(Pass::Opaque, distance + glm::length(bounds.Size()) / 2);
        if (material->GetShader()->HasOutline() && material->GetFloat("_Thickness") > 0) add(Pass::Outline, distance);
    }
}

size_t DrawList::LightSetOf(const Renderer& renderer) {
    const SceneObject& object = renderer.Object();
    const auto [known, isNew] = m_lightSetByLayer.emplace(std::pair(&object.GetScene(), object.Layer()), 0);
    if (isNew) {
        LightSet lights(object.GetScene(), object.Layer());
        known->second = std::ranges::find(m_lightSets, lights) - m_lightSets.begin();
        if (known->second == m_lightSets.size()) m_lightSets.push_back(std::move(lights));
    }
    return known->second;
}

bool DrawList::IsShadowed(const Item& item) const {
    const Light* key = m_lightSets[item.lightSet].Key();
    return key && key->ShadowStrength() > 0 && item.renderer->ReceivesShadows() &&
           item.material->GetShader()->CanShowShadows();
}

void DrawList::UpdateShadows(Light& light) const {
    const ShadowMap::Volume volume = light.ShadowVolume();
    const Mat4 lightView = volume.ViewProjection();
    const LayerMask layers{light.CullingMask().bits & m_camera.CullingMask().bits};
    std::vector<ShadowMap::Caster> rigid, skinned;
    for (Renderer* renderer : Roster<Renderer>::All()) {
        if (!renderer->CastsShadows() || !layers.Contains(renderer->Object().Layer())) continue;
        if (renderer->Lod() && !renderer->Lod()->CastsWith(*renderer)) continue;
        Bounds bounds = renderer->WorldBounds();
        if (!bounds.MayBeSeenThrough(lightView)) continue;
        if (renderer->IsSkinned()) {
            const Vec3 reach = light.Object().Forward() * bounds.Size().y * LongestShadow;
            bounds.Include(Bounds{bounds.min + reach, bounds.max + reach});
            if (!bounds.MayBeSeenThrough(m_viewProjection)) continue;
        }
        if (const Mesh* mesh = renderer->MeshToDraw(m_camera)) {
            (renderer->IsSkinned() ? skinned : rigid).push_back({mesh, mesh->Revision(), renderer->ModelMatrix()});
        }
    }
    light.Shadows().Update(volume, rigid, skinned);
}

void DrawList::Draw() const {
    Graphics::SetViewProjection(m_viewProjection);
    PropertyBlock& globals = Shader::Globals();
    globals.SetVector("uCameraPosition", m_camera.Object().Position());

    const LightSet* published = nullptr;
    for (const Item& item : m_items) {
        if (item.pass == Pass::Outline) {
            DrawOutline(item);
            continue;
        }
        const LightSet& lights = m_lightSets[item.lightSet];
        if (std::exchange(published, &lights) != &lights) {
            lights.Publish(globals);
            if (lights.Key()) lights.Key()->Shadows().Publish(globals);
        }
        DrawItem(item);
    }
}

void DrawList::DrawItem(const Item& item) const {
    const bool isShadowed = IsShadowed(item);
    if (isShadowed) {
        const float strength = m_lightSets[item.lightSet].Key()->ShadowStrength();
        Shader::Globals().SetVector(ShadowStrength, Vec2(strength, item.renderer->IsSkinned() ? 0 : strength));
    }
    RenderState state = item.material->State();
    if (item.material->GetShader()->HasOutline()) {
        state.stencil = {.pass = StencilOperation::Replace, .reference = StencilReference(*item.material)};
    }
    Graphics::Draw(*item.mesh, *item.material,
                   {.model = item.renderer->ModelMatrix(),
                    .submesh = item.slot,
                    .overrides = item.renderer->Overrides(item.slot),
                    .receivesShadows = isShadowed,
                    .state = &state});
}

void DrawList::DrawOutline(const Item& item) const {
    const Material ring(Shader::Find("OutlineRing"), OutlineState(*item.material));
    Graphics::Draw(*item.mesh, ring,
                   {.model = item.renderer->ModelMatrix(), .submesh = item.slot, .overrides = item.material});
}
