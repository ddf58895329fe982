#include "lib/ui/widgets/masks/SoftMask.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Masks.h"
#include "engine/canvas/Sprite.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "lib/core/collections/ObjectPool.h"
#include "lib/ui/LogID.h"
#include "lib/ui/widgets/masks/SoftMaskConfig.h"

namespace Ombrel::UI {
namespace {

VELMORA_TYPE(SoftMask)
VELMORA_TYPE(SoftMaskable)

using Levels = std::vector<const SingleMaskParameters*>;

/// Every mask on the object and above it, nearest first, switched on or not.
void FindMasks(const SceneObject* object, std::vector<Handle<SoftMask>>& found) {
    for (; object; object = object->Parent()) {
        for (const auto& component : object->Components()) {
            if (auto* mask = dynamic_cast<SoftMask*>(component.get())) found.emplace_back(mask);
        }
    }
}

/// Moves the last element into the place of `value`.
template <class T>
void SwapRemove(std::vector<Handle<T>>& list, const T* value) {
    const auto found = std::ranges::find_if(list, [&](const Handle<T>& item) { return item.GetTracked() == value; });
    if (found == list.end()) return;
    *found = std::move(list.back());
    list.pop_back();
}

}  // namespace

Graphic* SoftMaskable::GetGraphic() const {
    return Object().Peek<Graphic>();
}

SoftMask* SoftMaskable::GetActiveMask() const {
    for (const auto& mask : m_masks) {
        if (mask && mask->IsMaskingEnabled()) return mask.Get();
    }
    return nullptr;
}

std::shared_ptr<Material> SoftMaskable::ModifyMaterial(std::shared_ptr<Material> baseMaterial) {
    SoftMask* mask = GetActiveMask();
    if (!mask) return baseMaterial;
    if (auto replacement = mask->GetMaterialReplacement(baseMaterial)) return replacement;
    if (!std::exchange(m_shaderNotSupported, true))
        Log::Warning(LogID::UI, "{0} does not support Soft Masking", Object().Name());
    return baseMaterial;
}

void SoftMaskable::Invalidate() const {
    if (Graphic* graphic = GetGraphic()) graphic->SetMaterialDirty();
}

void SoftMaskable::DetachFromMasks() {
    for (const auto& mask : m_masks) {
        if (mask) mask->DetachSoftMaskable(*this);
    }
    m_masks.clear();
}

void SoftMaskable::FindMasksAndInvalidate() {
    DetachFromMasks();
    Core::ListPoolScope<Handle<SoftMask>> masks;
    FindMasks(&Object(), masks.List());
    for (const auto& mask : masks.List()) {
        if (!mask->IsAlive()) continue;
        m_masks.push_back(mask);
        mask->AttachSoftMaskable(*this);
    }
    Invalidate();
}

void SoftMaskable::OnDisable() {
    DetachFromMasks();
    Invalidate();
}

void SoftMaskable::OnParentChanged() {
    if (IsActiveAndEnabled()) FindMasksAndInvalidate();
}

void SoftMask::Describe(Type<SoftMask>& type) {
    type.Needs<RectTransform>()
        .Optional("source", &SoftMask::m_source)
        .Optional("sprite", &SoftMask::m_sprite)
        .Optional("spriteBorderMode", &SoftMask::m_spriteBorderMode)
        .Optional("texture", &SoftMask::m_texture)
        .Optional("textureUVRect", &SoftMask::m_textureUVRect)
        .Optional("separateMask", &SoftMask::m_separateMask)
        .Optional("invertOutsides", &SoftMask::m_invertOutsides)
        .Optional("preserveAspect", &SoftMask::m_preserveAspect)
        .Optional("masksAll", &SoftMask::m_masksAll);
}

SoftMask::SoftMask() = default;

SoftMask::ShaderType SoftMask::GetShaderType(const Material& mat) {
    const std::string tag = mat.GetShader() ? mat.GetShader()->Tag("SoftMaskMaterial") : "";
    if (tag.empty()) return ShaderType::Unsupported;
    if (tag == "Auto") return ShaderType::SupportedAuto;
    if (tag == "Manual") return ShaderType::SupportedManual;
    throw ContentError(Format("Unknown value for shader tag SoftMaskMaterial: {0}", tag));
}

bool SoftMask::IsValidShader(const Material& mat) {
    return GetShaderType(mat) != ShaderType::Unsupported ||
           SoftMaskConfig::Instance().FindReplacementShader(mat) != nullptr;
}

void SoftMask::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_source = MaskSource::Sprite;
    m_texture = nullptr;
    Change(m_sprite, std::move(sprite));
}

void SoftMask::SetTexture(std::shared_ptr<Texture> texture) {
    m_sprite = nullptr;
    m_source = MaskSource::Texture;
    Change(m_texture, std::move(texture));
}

void SoftMask::SetSeperateMask(Handle<RectTransform> rect) {
    Change(m_separateMask, std::move(rect));
}

void SoftMask::UpdateMask() {
    if (IsMaskingEnabled()) CalculateMaskParameters(true);
    // A still mask would otherwise never show the change: the materials take it at the next refresh.
    m_dirty = true;
}

RectTransform& SoftMask::MaskTransform() const {
    return m_separateMask ? *m_separateMask : RectTransform::Of(*this);
}

Canvas* SoftMask::GetCanvas() const {
    if (!m_canvas) m_canvas = Canvas::NearestTo(Object());
    return m_canvas.Get();
}

bool SoftMask::IsMaskingEnabled() const {
    return IsActiveAndEnabled() && GetCanvas();
}

void SoftMask::AttachSoftMaskable(SoftMaskable& softMaskable) {
    const Tracked* key = &softMaskable;
    if (m_softMaskablesDictionary.contains(key)) return;
    m_softMaskablesDictionary[key] = static_cast<uint32_t>(m_softMaskables.size());
    m_softMaskables.emplace_back(&softMaskable);
}

void SoftMask::DetachSoftMaskable(SoftMaskable& softMaskable) {
    const Tracked* key = &softMaskable;
    const auto found = m_softMaskablesDictionary.find(key);
    if (found == m_softMaskablesDictionary.end()) return;
    // The last one takes its place, which also serves when it is the last.
    const uint32_t index = found->second;
    m_softMaskables[index] = m_softMaskables.back();
    m_softMaskables.pop_back();
    if (index < m_softMaskables.size()) m_softMaskablesDictionary[m_softMaskables[index].GetTracked()] = index;
    m_softMaskablesDictionary.erase(key);
}

std::shared_ptr<Material> SoftMask::GetMaterialReplacement(const std::shared_ptr<Material>& original) {
    if (const auto known = m_replacementMaterials.find(original.get());
        known != m_replacementMaterials.end() && !known->second.original.expired()) {
        return known->second.Masked();
    }
    const ShaderType type = GetShaderType(*original);
    std::erase_if(m_replacementMaterials, [](const auto& entry) { return entry.second.original.expired(); });
    Replacement& replacement = m_replacementMaterials[original.get()];
    replacement.original = original;
    if (type == ShaderType::Unsupported) {
        // One that cannot be masked is remembered as such until the materials are released.
        auto shader = SoftMaskConfig::Instance().FindReplacementShader(*original);
        replacement.unmaskable = !shader;
        if (!shader) return nullptr;
        // A copy takes the original's textures, colours and stencil as well.
        replacement.copy = std::make_shared<Material>(*original);
        replacement.copy->SetShader(std::move(shader));
    } else if (type == ShaderType::SupportedAuto) {
        replacement.copy = std::make_shared<Material>(*original);
    }
    auto masked = replacement.Masked();
    if (!m_dirty) ApplyCurrentParametersToMaterial(*masked);
    return masked;
}

void SoftMask::ApplyCurrentParametersToMaterial(Material& material) {
    if (!m_maskParamsHaveBeenCalculated) {
        m_dirty = true;
        return;
    }
    Core::ListPoolScope<const SingleMaskParameters*> levels;
    GetSingleMaskParameters(levels.List());
    ApplyParametersToMaterial(material, GetAllMaskParameters(levels.List(), true), levels.List(), true);
}

void SoftMask::GetSingleMaskParameters(Levels& list) const {
    for (const SoftMask* mask = this; mask && list.size() < MAX_NESTED_DEPTH; mask = mask->ActiveParentMask()) {
        if (mask->IsMaskingEnabled()) list.push_back(&mask->m_parameters);
    }
}

SoftMask* SoftMask::ActiveParentMask() const {
    for (const auto& mask : m_parentMasks) {
        if (mask && mask->IsMaskingEnabled()) return mask.Get();
    }
    return nullptr;
}

void SoftMask::DoMaterialUpdate(bool isFullUpdate) {
    if (!IsMaskingEnabled()) return;
    if (m_replacementMaterials.empty()) {
        CalculateMaskParameters(isFullUpdate);
    } else {
        Core::ListPoolScope<const SingleMaskParameters*> levels;
        GetSingleMaskParameters(levels.List());
        CalculateMaskParameters(isFullUpdate);
        const AllMaskParameters& all = GetAllMaskParameters(levels.List(), isFullUpdate);
        for (const auto& [original, replacement] : m_replacementMaterials) {
            if (const auto masked = replacement.Masked()) {
                ApplyParametersToMaterial(*masked, all, levels.List(), isFullUpdate);
            }
        }
    }
    if (isFullUpdate) m_dirty = false;
    ClearMaskTransformChanged();
}

void SoftMask::DoMaterialUpdateIncludingParentsAndChildren(bool isFullUpdate) {
    // The outermost first, so that each mask packs the levels above it as they are now.
    for (auto parent = m_parentMasks.rbegin(); parent != m_parentMasks.rend(); ++parent) {
        if (*parent) (*parent)->DoMaterialUpdate(isFullUpdate);
    }
    DoMaterialUpdate(isFullUpdate);
    for (const auto& child : m_childMasks) {
        if (child) child->DoMaterialUpdate(isFullUpdate);
    }
}

bool SoftMask::MaskTransformHasChanged() const {
    const RectTransform& transform = MaskTransform();
    return transform.Object().WorldVersion() != m_seenVersion || transform.GetRect() != m_seenRect;
}

void SoftMask::ClearMaskTransformChanged() {
    const RectTransform& transform = MaskTransform();
    m_seenVersion = transform.Object().WorldVersion();
    m_seenRect = transform.GetRect();
}

void SoftMask::OnWillRenderCanvases() {
    if (!IsMaskingEnabled()) return;
    // The masks above may have changed too, whose levels a graphic let through takes from them alone.
    const bool askAgain = m_dirty;
    if (m_dirty) {
        DoMaterialUpdateIncludingParentsAndChildren(true);
    } else if (MaskTransformHasChanged()) {
        const bool isFullUpdate = std::exchange(m_doFullUpdateForNextTransformChange, false);
        DoMaterialUpdateIncludingParentsAndChildren(isFullUpdate);
    }
    if (m_masksAll) FollowGraphicsLetThrough(askAgain);
}

bool SoftMask::LetsThrough(const Graphic& graphic) const {
    const SingleMaskParameters& level = m_parameters;
    const Sprite* sprite = m_sourceParameters.sprite.get();
    if (!m_maskParamsHaveBeenCalculated || m_dirty || !sprite || !sprite->HasOpaqueCentre() ||
        level.borderMode != BorderMode::Sliced || level.invertOutsides) {
        return false;
    }
    const Mesh& mesh = graphic.GetMesh();
    if (mesh.Vertices().empty()) return false;
    Bounds drawn = mesh.LocalBounds();
    // A mesh about to be built again is taken to reach as far as its rectangle too. Were it to reach further, it is
    // masked from the frame after.
    if (graphic.VerticesDirty()) {
        const Rect rect = graphic.GetRectTransform().GetRect();
        drawn.Include(Vec3(rect.Min(), 0));
        drawn.Include(Vec3(rect.Max(), 0));
    }
    const Bounds bounds = drawn.Transformed(level.worldToMask * graphic.Object().WorldMatrix());
    const Vec4& centre = level.maskBorder;
    return bounds.min.x >= centre.x && bounds.min.y >= centre.y && bounds.max.x <= centre.z && bounds.max.y <= centre.w;
}

void SoftMask::FollowGraphicsLetThrough(bool askAgain) {
    // Only the graphics shown below it are kept, so that none that has gone is remembered.
    std::unordered_map<const Graphic*, bool> shown;
    for (const auto& graphic : GetComponentsInChildren<Graphic>()) {
        auto known = m_letThrough.find(graphic.Get());
        // One that this mask has not given a material to waits for its turn; one that asks again has it now.
        if (known == m_letThrough.end()) continue;
        if (!graphic->MaterialDirty() && ((askAgain && known->second) || known->second != LetsThrough(*graphic))) {
            // Made at once, so that the effects that look at its material this frame see the new one.
            graphic->SetMaterialDirty();
            graphic->Rebuild();
            known = m_letThrough.find(graphic.Get());
            if (known == m_letThrough.end()) continue;
        }
        shown.emplace(*known);
    }
    m_letThrough = std::move(shown);
}

void SoftMask::OnRectChanged() {
    // The rectangle has changed already, which the check sees.
    OnWillRenderCanvases();
}

void SoftMask::FindParentMasks() {
    LeaveParentMasks();
    if (!Object().Parent()) return;
    FindMasks(Object().Parent(), m_parentMasks);
    for (const auto& parent : m_parentMasks) {
        if (!parent->IsAlive()) continue;
        if (std::ranges::find(parent->m_childMasks, Handle<SoftMask>(this)) == parent->m_childMasks.end()) {
            parent->m_childMasks.emplace_back(this);
        }
    }
}

void SoftMask::LeaveParentMasks() {
    for (const auto& parent : m_parentMasks) {
        if (parent) SwapRemove(parent->m_childMasks, this);
    }
    m_parentMasks.clear();
}

void SoftMask::InvalidateSoftMaskables() const {
    for (const auto& maskable : m_softMaskables) {
        if (maskable) maskable->Invalidate();
    }
}

void SoftMask::OnEnable() {
    Canvas::OnMaterialsWillRender().Unsubscribe(this);
    Canvas::OnMaterialsWillRender().Subscribe(this, &SoftMask::OnWillRenderCanvases);
    m_dirty = true;
    m_doFullUpdateForNextTransformChange = true;
    FindParentMasks();
    InvalidateSoftMaskables();
    // Graphics taken without a maskable are below it, or below the masks below it.
    if (m_masksAll) {
        for (const auto& graphic : GetComponentsInChildren<Graphic>()) graphic->SetMaterialDirty();
    }
    // The masks below now have one level more.
    for (const auto& child : m_childMasks) {
        if (child) child->m_dirty = true;
    }
    if (const auto clip = GetComponent<RectMask>(); clip && !m_invertOutsides && !clip->IsEnabled()) {
        clip->SetEnabled(true);
    }
}

void SoftMask::OnDisable() {
    Canvas::OnMaterialsWillRender().Unsubscribe(this);
    DestroyMaterials();
    // The masks below now have one level fewer.
    for (const auto& child : m_childMasks) {
        if (child) child->m_dirty = true;
    }
    LeaveParentMasks();
    InvalidateSoftMaskables();
    if (m_masksAll) {
        for (const auto& graphic : GetComponentsInChildren<Graphic>()) graphic->SetMaterialDirty();
    }
    if (const auto clip = GetComponent<RectMask>(); clip && !m_invertOutsides && clip->IsEnabled()) {
        clip->SetEnabled(false);
    }
}

void SoftMask::OnDestroy() {
    m_willBeDestroyed = true;
    for (const auto& child : m_childMasks) {
        if (child) SwapRemove(child->m_parentMasks, this);
    }
    m_childMasks.clear();
    Core::ListPoolScope<Handle<SoftMaskable>> maskables;
    maskables.List() = m_softMaskables;
    for (const auto& maskable : maskables.List()) {
        if (maskable) maskable->FindMasksAndInvalidate();
    }
}

void SoftMask::OnParentChanged() {
    m_canvas = nullptr;
    m_dirty = true;
}

void SoftMask::DestroyMaterials() {
    m_maskParamsHaveBeenCalculated = false;
    m_letThrough.clear();
    m_dirty = true;
    // The shared pointers release the copies; a "Manual" original is the graphic's own and lives on.
    m_replacementMaterials.clear();
}

std::shared_ptr<Material> SoftMask::ModifyInheritedMaterial(const Graphic& graphic,
                                                            std::shared_ptr<Material> material) {
    // A graphic with a maskable of its own has been given its material already.
    if (const auto* maskable = graphic.Object().Peek<SoftMaskable>(); maskable && maskable->IsActiveAndEnabled()) {
        return material;
    }
    if (!m_masksAll || !IsMaskingEnabled()) {
        SoftMask* parent = ActiveParentMask();
        return parent ? parent->ModifyInheritedMaterial(graphic, material) : material;
    }
    // A material that takes the levels itself is masked wherever it is drawn.
    if (GetShaderType(*material) == ShaderType::SupportedManual) {
        m_letThrough.erase(&graphic);
    } else {
        const bool letThrough = LetsThrough(graphic);
        m_letThrough[&graphic] = letThrough;
        if (letThrough) {
            // The masks above still mask it, as their levels would have beside this one's.
            SoftMask* parent = ActiveParentMask();
            auto masked = parent ? parent->GetMaterialReplacement(material) : nullptr;
            return masked ? masked : material;
        }
    }
    if (const auto masked = GetMaterialReplacement(material)) return masked;
    // A graphic taken without a maskable has nothing to remember the warning by: the mask says it once.
    if (!std::exchange(m_hasWarned, true))
        Log::Warning(LogID::UI, "{0} does not support Soft Masking", graphic.Object().Name());
    return material;
}

int SoftMask::GetMaskDepth() const {
    const SceneObject* parent = Object().Parent();
    if (!parent) return 1;
    int depth = 1;
    for (; parent; parent = parent->Parent()) {
        if (!parent->IsActiveInHierarchy()) continue;
        for (const auto& component : parent->Components()) depth += dynamic_cast<SoftMask*>(component.get()) != nullptr;
    }
    return depth;
}

std::vector<SoftMaskable*> SoftMask::FindUnsupportedSoftmaskables() const {
    std::vector<SoftMaskable*> unsupported;
    for (const auto& maskable : GetComponentsInChildren<SoftMaskable>(Inactive::Include)) {
        const Graphic* graphic = maskable->GetGraphic();
        if (!graphic || !graphic->GetMaterial() || !IsValidShader(*graphic->GetMaterial())) {
            unsupported.push_back(maskable.Get());
        }
    }
    return unsupported;
}

void SoftMask::FindNestedMasksTooDeep(const SceneObject& transform, int depth, int& nestedTooDeepCount) {
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const SceneObject& child = transform.Child(i);
        if (child.Peek<SoftMask>()) {
            if (depth > 3) ++nestedTooDeepCount;
            FindNestedMasksTooDeep(child, depth + 1, nestedTooDeepCount);
        } else {
            FindNestedMasksTooDeep(child, depth, nestedTooDeepCount);
        }
    }
}

void SoftMask::FindChildrenWithoutMaskables(const SceneObject& parentTransform,
                                            std::vector<const SceneObject*>& foundChildren) {
    for (int i = 0; i < parentTransform.ChildCount(); ++i) {
        const SceneObject& child = parentTransform.Child(i);
        if (child.Peek<Graphic>() && !child.Peek<SoftMaskable>() && !child.Peek<SoftMask>()) {
            foundChildren.push_back(&child);
        }
        FindChildrenWithoutMaskables(child, foundChildren);
    }
}

SoftMask::ImageErrors SoftMask::ImageDiagnostics::GetErrors(SoftMask& softMask) {
    return CheckSprite(softMask.DeduceSourceParameters().sprite.get());
}

SoftMask::ImageErrors SoftMask::ImageDiagnostics::CheckSprite(const Sprite*) {
    // The atlas packs every sprite as its whole rectangle and keeps alpha in the same texture as colour, so neither
    // tight packing nor a separate alpha texture can spoil a mask.
    return NoError;
}

}  // namespace Ombrel::UI
