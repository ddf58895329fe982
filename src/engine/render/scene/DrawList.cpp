/*
 * Gathers what one camera sees into items sorted for drawing, updates the shadow maps they need,
 * and then draws them or compares them with an earlier frame. The constructor does the gathering:
 * Add fills the items and light sets, then UpdateShadows records the casters. Draw sends the
 * sorted items to the current target, while Looks copies them into a Look. Difference and
 * PoseChanges work on two such copies and match parts by source, slot and pass. Items hold bare
 * pointers to renderers, meshes and materials, so those must outlive the list.
 */
#include "engine/render/scene/DrawList.h"

#include <algorithm>
#include <set>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/Light.h"
#include "engine/render/scene/LodGroup.h"
#include "engine/render/scene/Renderer.h"
#include "engine/scene/Roster.h"

namespace {

// Looks publishes this as one number for each light set, DrawItem as a pair for each shadowed
// item.
const ShaderProperty ShadowStrength("uShadowStrength");

/// How far outside the view a skinned caster may be and still be posed for its shadow, in its own heights.
constexpr float LongestShadow = 2;
/// How far a shadow's blurred edge reaches past its caster, in texels of the shadow map, with room to spare.
constexpr float ShadowBlurTexels = 8;
/// Pixels around what changed that are drawn again too, for edges that snap to the next pixel.
constexpr float ChangeMargin = 3;

/// The pixels of a target of `size` that a box may cover, or none when it reaches behind the eye.
std::optional<Rect> OnScreen(const Bounds& box, const Mat4& viewProjection, PixelSize size) {
    // An empty rectangle means "covers nothing", which callers must keep apart from no value, "may
    // cover anything".
    if (box.IsEmpty()) return Rect{};
    // Starts inside out, so that the first corner sets both ends.
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 point((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                         (corner & 4) ? box.max.z : box.min.z);
        const Vec4 clip = viewProjection * Vec4(point, 1);
        // At or behind the eye the division by w would flip or blow up the point, so one such
        // corner makes the whole box unknown.
        if (clip.w <= 1e-4f) return std::nullopt;
        // Takes clip space from -1..1 to pixels: x = 0.5 with w = 1 on a target 800 wide gives
        // (0.25 + 0.5) * 800 = 600.
        const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * size.ToVec2();
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    // Clamping to the target turns a box beside it inside out, which the last line returns as
    // empty. On a width of 800, pixels 900 to 950 become low 897 and high 800.
    low = glm::max(low - ChangeMargin, Vec2(0));
    high = glm::min(high + ChangeMargin, size.ToVec2());
    return glm::any(glm::lessThanEqual(high, low)) ? Rect{} : Rect::FromMinMax(low, high);
}

/// Adds what each part of `parts` missing from, or looking otherwise in, `others` covers; false when that may be
/// anywhere.
bool AddChanged(const std::vector<DrawList::Look::Part>& parts, const std::vector<DrawList::Look::Part>& others,
                const Mat4& viewProjection, PixelSize size, std::vector<Rect>& areas) {
    // Source, slot and pass together name a part, since one renderer can give several slots, and
    // one slot both an opaque and an outline item. Of parts with the same key the first is kept.
    std::map<std::pair<const void*, std::pair<int, int>>, const DrawList::Look::Part*> byKey;
    for (const auto& other : others) byKey.emplace(std::pair(other.source, std::pair(other.slot, other.pass)), &other);
    for (const auto& part : parts) {
        const auto found = byKey.find(std::pair(part.source, std::pair(part.slot, part.pass)));
        // Skips a part only if its counterpart exists and looks the same. A changed part adds the
        // area of its own side alone, so callers run this both ways round.
        if (found != byKey.end() && found->second->LooksLike(part)) continue;
        const auto covered = OnScreen(part.reach, viewProjection, size);
        if (!covered) return false;
        if (!covered->IsEmpty()) areas.push_back(*covered);
    }
    return true;
}

/// The keys of the parts that both lists have and whose order tells in the picture, in the first list's order. Opaque
/// things that test and write depth look the same in any order.
std::vector<std::pair<const void*, std::pair<int, int>>> SharedKeys(const std::vector<DrawList::Look::Part>& parts,
                                                                    const std::vector<DrawList::Look::Part>& others) {
    // Judges a part by its own list's state. A part that begins or stops writing depth therefore
    // appears in one result and not in the other, which Difference takes as a change of order.
    const auto ordered = [](const DrawList::Look::Part& part) {
        const RenderState& state = part.material.State();
        return part.pass != 0 || !state.depthWrite || state.depthTest == Comparison::Always ||
               (part.material.GetShader() && part.material.GetShader()->HasOutline());
    };
    std::set<std::pair<const void*, std::pair<int, int>>> known;
    // Parts that came or went are left out, as AddChanged covers them. With A, B, C before and A,
    // C now, both results are A, C and count as the same order.
    for (const auto& other : others) known.emplace(other.source, std::pair(other.slot, other.pass));
    std::vector<std::pair<const void*, std::pair<int, int>>> shared;
    for (const auto& part : parts) {
        if (auto key = std::pair(part.source, std::pair(part.slot, part.pass)); ordered(part) && known.contains(key))
            shared.push_back(key);
    }
    return shared;
}

/// Outlined things with different numbers in "_Stencil" outline each other; zero is kept for everything else.
int StencilReference(const Material& material) {
    // Adds one and clamps, so "_Stencil" 0 gives 1, and 254 or more gives 255.
    return std::clamp(static_cast<int>(material.GetFloat("_Stencil")) + 1, 1, 255);
}

/// "_StencilComp" and "_OutlineCull" count their enumerations from 1, which leaves 0 for a material that sets neither.
RenderState OutlineState(const Material& material) {
    // Indexed by "_OutlineCull": 0 and 3 both give Back, 1 gives None and 2 gives Front.
    constexpr CullMode CullModes[] = {CullMode::Back, CullMode::None, CullMode::Front, CullMode::Back};
    // Zero means unset and falls back to Greater; 1 to 8 become the Comparison values 0 to 7.
    // Greater fails where the stored number equals the reference, so a ring stays off the body
    // that DrawItem marked with the same number.
    const int test = std::clamp(static_cast<int>(material.GetFloat("_StencilComp")), 0, 8);
    return {.blend = BlendMode::Alpha,
            .depthWrite = false,
            .cull = CullModes[std::clamp(static_cast<int>(material.GetFloat("_OutlineCull")), 0, 3)],
            .stencil = {.test = test == 0 ? Comparison::Greater : static_cast<Comparison>(test - 1),
                        .pass = StencilOperation::Replace,
                        .reference = StencilReference(material)}};
}

}  // namespace

// The view projection is taken once here, so culling, drawing and the recorded look agree even if
// the camera moves later.
DrawList::DrawList(const Camera& camera) : m_camera(camera), m_viewProjection(camera.ViewProjection()) {
    for (Renderer* renderer : Roster<Renderer>::All()) Add(*renderer);
    // Sorts by pass first, then by the material's order, then by distance. Being stable, it leaves
    // ties in roster order, so equal items don't swap places between frames and seem changed to
    // Difference.
    std::ranges::stable_sort(m_items, {},
                             [](const Item& item) { return std::tuple(item.pass, item.order, item.distance); });

    // Several light sets may share one key light, whose map needs updating just once.
    std::set<Light*> updated;
    for (const Item& item : m_items) {
        Light* key = m_lightSets[item.lightSet].Key();
        // IsShadowed must be asked first: it is false without a key light, which keeps the
        // dereference from meeting null.
        if (IsShadowed(item) && updated.insert(key).second) UpdateShadows(*key);
    }
}

// Tests run from layer to level of detail to view, and MeshToDraw is called only for a renderer
// that passes them all. A renderer may add no items, or several for each slot.
void DrawList::Add(Renderer& renderer) {
    if (!m_camera.CullingMask().Contains(renderer.Object().Layer())) return;
    if (renderer.Lod() && !renderer.Lod()->Shows(renderer, m_camera)) return;
    const Bounds bounds = renderer.WorldBounds();
    const Mesh* mesh = bounds.MayBeSeenThrough(m_viewProjection) ? renderer.MeshToDraw(m_camera) : nullptr;
    if (!mesh) return;

    const float distance = glm::distance(bounds.Centre(), m_camera.Object().Position());
    const size_t lightSet = LightSetOf(renderer);
    // Submeshes without a material and materials without a submesh are both left out: 3 submeshes
    // with 2 materials give 2 slots.
    const int slots = std::min(mesh->SubmeshCount(), static_cast<int>(renderer.Materials().size()));
    for (int slot = 0; slot < slots; ++slot) {
        const Material* material = renderer.Materials()[slot].get();
        if (!material || !material->GetShader()) continue;
        const auto add = [&](Pass pass, float sortedDistance) {
            m_items.push_back({pass, material->Order(), sortedDistance, &renderer, mesh, material, slot, lightSet});
        };
        if (material->IsTransparent()) {
            // Negated so that the ascending sort puts far things first: distances 10 and 4 become
            // -10 and -4.
            add(Pass::Transparent, -distance);
            continue;
        }
        // By its far side, so that a room is drawn after what stands in it and its hidden pixels cost nothing.
        add(Pass::Opaque, distance + glm::length(bounds.Size()) / 2);
        // Reached by opaque materials alone, so a transparent one never gets an outline item,
        // whatever its thickness.
        if (material->GetShader()->HasOutline() && material->GetFloat("_Thickness") > 0) add(Pass::Outline, distance);
    }
}

// Returns an index rather than a pointer, because the vector may move its sets while Add is still
// running. The result is cached by scene and layer, as building a set searches the lights.
size_t DrawList::LightSetOf(const Renderer& renderer) {
    const SceneObject& object = renderer.Object();
    // The 0 is a placeholder, overwritten below before anyone can read it.
    const auto [known, isNew] = m_lightSetByLayer.emplace(std::pair(&object.GetScene(), object.Layer()), 0);
    if (isNew) {
        LightSet lights(object.GetScene(), object.Layer());
        // Layers with equal lights share one set, which spares Draw from publishing the same
        // values again. If none matches, the position found equals the size, which is the index
        // the new set gets when pushed.
        known->second = std::ranges::find(m_lightSets, lights) - m_lightSets.begin();
        if (known->second == m_lightSets.size()) m_lightSets.push_back(std::move(lights));
    }
    return known->second;
}

// The constructor and DrawItem both ask this, so an item drawn with shadows is one whose key light
// had its map updated.
bool DrawList::IsShadowed(const Item& item) const {
    const Light* key = m_lightSets[item.lightSet].Key();
    return key && key->ShadowStrength() > 0 && item.renderer->ReceivesShadows() &&
           item.material->GetShader()->CanShowShadows();
}

// Collects casters for the light's map and, for each, an entry in m_casters that lets later frames
// tell which shadows changed. It goes through the whole roster, since something outside the view
// can still cast a shadow into it.
void DrawList::UpdateShadows(Light& light) {
    const ShadowMap::Volume volume = light.ShadowVolume();
    const Mat4 lightView = volume.ViewProjection();
    // A caster must be on a layer that both the light and the camera include: bits 0110 and 0011
    // leave 0010.
    const LayerMask layers{light.CullingMask().bits & m_camera.CullingMask().bits};
    std::vector<ShadowMap::Caster> rigid, skinned;
    for (Renderer* renderer : Roster<Renderer>::All()) {
        if (!renderer->CastsShadows() || !layers.Contains(renderer->Object().Layer())) continue;
        // Asks which level casts, a separate question from the Shows test in Add.
        if (renderer->Lod() && !renderer->Lod()->CastsWith(*renderer)) continue;
        Bounds bounds = renderer->WorldBounds();
        if (!bounds.MayBeSeenThrough(lightView)) continue;
        if (renderer->IsSkinned()) {
            // Stretches the box along the light before testing it against the view: a figure 1.8
            // tall reaches 3.6 further. Rigid casters skip this test and are kept even when their
            // shadow falls out of view.
            const Vec3 reach = light.Object().Forward() * bounds.Size().y * LongestShadow;
            bounds.Include(Bounds{bounds.min + reach, bounds.max + reach});
            if (!bounds.MayBeSeenThrough(m_viewProjection)) continue;
        }
        if (const Mesh* mesh = renderer->MeshToDraw(m_camera)) {
            (renderer->IsSkinned() ? skinned : rigid).push_back({mesh, mesh->Revision(), renderer->ModelMatrix()});
            // Its shadow falls along the light onto what stands below it, blurred by a few texels.
            Bounds shadow = mesh->LocalBounds().Transformed(renderer->ModelMatrix());
            // Measured again from the mesh itself, so the recorded area follows the present pose
            // and not the renderer's wider bounds.
            const Vec3 reach = light.Object().Forward() * shadow.Size().y * LongestShadow;
            shadow.Include(Bounds{shadow.min + reach, shadow.max + reach});
            // Widens the box on every side: texels of 0.02 give 0.16.
            const Vec3 blur(volume.texelSize * ShadowBlurTexels);
            // Slot 0 and pass -1 are fixed because a caster is recorded whole, not by submesh.
            // Material and overrides stay empty, so only the mesh, its revision and the model
            // matrix can make a shadow count as changed.
            m_casters.push_back({.source = renderer,
                                 .slot = 0,
                                 .pass = -1,
                                 .mesh = mesh,
                                 .revision = mesh->Revision(),
                                 .model = renderer->ModelMatrix(),
                                 .material = {},
                                 .overrides = {},
                                 .textures = 0,
                                 .reach = {shadow.min - blur, shadow.max + blur},
                                 .posed = renderer->IsSkinned()});
        }
    }
    // Runs even with no casters, so the map hears that they are gone.
    light.Shadows().Update(volume, rigid, skinned);
}

// Looks records this box to find changed pixels, and Draw uses it to skip items, so a box that is
// too small would leave stale or missing pixels.
Bounds DrawList::ReachOf(const Item& item) {
    // What is drawn, as posed now, which is closer than a skinned renderer's bounds.
    const Bounds bounds = item.mesh->LocalBounds().Transformed(item.renderer->ModelMatrix());
    if (item.pass != Pass::Outline) return bounds;
    // The absolute value keeps a negative thickness from shrinking the box. A thickness of 0.05
    // makes it 0.1 larger along each axis.
    const Vec3 thickness(std::abs(item.material->GetFloat("_Thickness")));
    return {bounds.min - thickness, bounds.max + thickness};
}

// Source, slot and pass aren't compared, since callers have already matched by them. The revision
// catches a mesh whose contents changed behind the same pointer.
bool DrawList::Look::Part::LooksLike(const Part& other) const {
    return mesh == other.mesh && revision == other.revision && model == other.model && textures == other.textures &&
           material == other.material && overrides == other.overrides;
}

// Materials and property blocks are copied by value, so later edits to them can't alter a Look
// that was kept. Source and mesh stay pointers that are compared but never followed here.
DrawList::Look DrawList::Looks() const {
    Look look{.viewProjection = m_viewProjection,
              .globals = Shader::Globals(),
              .lights = {},
              .parts = {},
              .casters = m_casters};
    look.globals.SetVector("uCameraPosition", m_camera.Object().Position());
    for (const LightSet& lights : m_lightSets) {
        PropertyBlock& published = look.lights.emplace_back();
        // Publishes into a block of its own, not the shaders' globals, so taking a look leaves the
        // drawing state alone.
        lights.Publish(published);
        if (Light* key = lights.Key()) {
            key->Shadows().Publish(published);
            published.SetFloat(ShadowStrength, key->ShadowStrength());
        }
    }
    for (const Item& item : m_items) {
        // May be null for a slot without overrides, which is recorded as an empty block.
        const PropertyBlock* overrides = item.renderer->Overrides(item.slot);
        look.parts.push_back(
            {.source = item.renderer,
             .slot = item.slot,
             .pass = static_cast<int>(item.pass),
             .mesh = item.mesh,
             .revision = item.mesh->Revision(),
             .model = item.renderer->ModelMatrix(),
             .material = *item.material,
             .overrides = overrides ? *overrides : PropertyBlock{},
             .textures = item.material->TextureVersions() + (overrides ? overrides->TextureVersions() : 0),
             .reach = ReachOf(item),
             .posed = item.renderer->IsSkinned()});
    }
    return look;
}

// An empty list means that nothing differs, while no value means that everything must be drawn
// again. The camera, globals and lights reach every pixel, so a change in one of them ends the
// search at once.
std::optional<std::vector<Rect>> DrawList::Difference(const Look& before, const Look& now, PixelSize size) {
    if (before.viewProjection != now.viewProjection || !(before.globals == now.globals) || before.lights != now.lights)
        return std::nullopt;
    // What stays but is drawn in another order may blend otherwise anywhere.
    if (SharedKeys(before.parts, now.parts) != SharedKeys(now.parts, before.parts)) return std::nullopt;
    std::vector<Rect> areas;
    // Each pair runs both ways: the first call finds where something was, the second where it is
    // now. A crate that moved thus adds two areas, its old place and its new one.
    const bool known = AddChanged(before.parts, now.parts, before.viewProjection, size, areas) &&
                       AddChanged(now.parts, before.parts, now.viewProjection, size, areas) &&
                       AddChanged(before.casters, now.casters, before.viewProjection, size, areas) &&
                       AddChanged(now.casters, before.casters, now.viewProjection, size, areas);
    if (!known) return std::nullopt;
    return areas;
}

// Both reaches are projected with the camera of `now`, so the areas fit the earlier picture only
// when the two looks share a view projection.
std::vector<DrawList::PoseChange> DrawList::PoseChanges(const Look& before, const Look& now, PixelSize size) {
    using Key = std::pair<int, int>;
    struct Parts {
        std::map<Key, const Look::Part*> before, now;
    };
    std::map<const void*, Parts> bySource;
    for (const auto& part : before.parts) bySource[part.source].before.emplace(Key(part.slot, part.pass), &part);
    for (const auto& part : now.parts) bySource[part.source].now.emplace(Key(part.slot, part.pass), &part);
    std::set<const void*> shadowChanged;
    std::map<const void*, const Look::Part*> castersBefore;
    for (const auto& caster : before.casters) castersBefore.emplace(caster.source, &caster);
    for (const auto& caster : now.casters) {
        const auto found = castersBefore.find(caster.source);
        if (found == castersBefore.end() || !found->second->LooksLike(caster)) shadowChanged.insert(caster.source);
        // Matched casters are taken out, so what remains after the loop was cast before and is
        // gone now, which also counts as a changed shadow.
        if (found != castersBefore.end()) castersBefore.erase(found);
    }
    for (const auto& [source, caster] : castersBefore) shadowChanged.insert(source);

    std::vector<PoseChange> changes;
    for (const auto& [source, parts] : bySource) {
        // With equal counts, finding each present key among the earlier ones proves that no part
        // came or went.
        if (shadowChanged.contains(source) || parts.before.size() != parts.now.size()) continue;
        bool posedAnew = false, otherwise = false;
        Rect area;
        for (const auto& [key, part] : parts.now) {
            const auto found = parts.before.find(key);
            if (found == parts.before.end() || !part->posed) {
                otherwise = true;
                break;
            }
            const Look::Part& old = *found->second;
            if (old.LooksLike(*part)) continue;
            // Gives a copy the old revision and compares again. If revision 7 became 8 and nothing
            // else differs, the copy matches and the change is one of pose; a moved model or
            // altered material still fails.
            Look::Part repose = *part;
            repose.revision = old.revision;
            if (!old.LooksLike(repose)) {
                otherwise = true;
                break;
            }
            posedAnew = true;
            for (const Look::Part* either : {&old, part}) {
                const auto covered = OnScreen(either->reach, now.viewProjection, size);
                // A reach that can't be bounded on screen disqualifies the renderer, as no area
                // could be given for it.
                if (!covered) otherwise = true;
                // The first covered area replaces the empty rectangle, and later ones are joined
                // to it.
                if (covered && !covered->IsEmpty()) area = area.IsEmpty() ? *covered : area.Union(*covered);
            }
        }
        if (posedAnew && !otherwise) changes.push_back({source, area});
    }
    return changes;
}

void DrawList::Draw() const {
    Graphics::SetViewProjection(m_viewProjection);
    PropertyBlock& globals = Shader::Globals();
    globals.SetVector("uCameraPosition", m_camera.Object().Position());

    const RenderTarget* target = Graphics::Target();
    const auto limit = target ? Graphics::DrawingLimit(*target) : std::nullopt;
    const auto mask = target ? Graphics::DrawingMask(*target) : std::span<const PixelRect>();
    // Without a limit nothing is skipped. An item whose area is unknown is drawn too, and the
    // lambda reads `covered` only after it has been found to hold a value.
    const auto outside = [&](const Item& item) {
        if (!limit) return false;
        const auto covered = OnScreen(ReachOf(item), m_viewProjection, target->Size());
        const auto overlaps = [&](const PixelRect& area) {
            return covered->Overlaps(Rect(static_cast<float>(area.x), static_cast<float>(area.y),
                                          static_cast<float>(area.width), static_cast<float>(area.height)));
        };
        // A mask, when there is one, is tested instead of the limit, so an item lying between its
        // rectangles is skipped.
        return covered && (mask.empty() ? !overlaps(*limit) : std::ranges::none_of(mask, overlaps));
    };

    // Null at first, so the first lit item always publishes its lights.
    const LightSet* published = nullptr;
    for (const Item& item : m_items) {
        if (outside(item)) continue;
        if (item.pass == Pass::Outline) {
            DrawOutline(item);
            continue;
        }
        const LightSet& lights = m_lightSets[item.lightSet];
        // Publishes only when the set differs from the last one used. Comparing addresses is
        // enough because the vector doesn't change while drawing.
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
        // The second component is zero for skinned renderers. An item without shadows leaves the
        // global as the last one set it and relies on `receivesShadows` being false.
        Shader::Globals().SetVector(ShadowStrength, Vec2(strength, item.renderer->IsSkinned() ? 0 : strength));
    }
    // A copy, so setting the stencil doesn't alter the shared material.
    RenderState state = item.material->State();
    if (item.material->GetShader()->HasOutline()) {
        // Marks the body's pixels for the outline pass, which comes after every body. This is done
        // even at zero thickness, so other things' rings are tested against this body too.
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
    // Built anew for each item, as its state depends on the item's material. That material is then
    // passed as the overrides, in place of the renderer's own for the slot.
    const Material ring(Shader::Find("OutlineRing"), OutlineState(*item.material));
    Graphics::Draw(*item.mesh, ring,
                   {.model = item.renderer->ModelMatrix(), .submesh = item.slot, .overrides = item.material});
}
