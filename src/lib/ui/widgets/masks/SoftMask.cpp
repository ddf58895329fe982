#include "lib/ui/widgets/masks/SoftMask.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Masks.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "lib/ui/LogID.h"

namespace Ombrel::UI {
namespace {

/// The shaders that stand in for those that cannot be soft-masked themselves, by name.
struct SoftMaskConfig : Asset {
    static void Describe(Type<SoftMaskConfig>& type) {
        type.Required("shaderReplacements", &SoftMaskConfig::ShaderReplacements);
    }

    std::map<std::string, std::string> ShaderReplacements;
};

std::shared_ptr<Shader> FindReplacementShader(const Shader& shader) {
    // Without a configuration, the canvas's own shader still has its stand-in.
    static const std::map<std::string, std::string> defaults{{"Interface", "InterfaceSoftMasked"}};
    const auto config = Assets::TryLoad<SoftMaskConfig>("config/SoftMaskConfig");
    const auto& replacements = config ? config->ShaderReplacements : defaults;
    const auto replacement = replacements.find(shader.Name());
    return replacement != replacements.end() ? Shader::TryFind(replacement->second) : nullptr;
}

/// Null when its shader cannot be masked.
std::shared_ptr<Material> MakeMaskable(const std::shared_ptr<Material>& original) {
    const std::string tag = original->GetShader()->Tag("SoftMaskMaterial");
    if (tag == "Manual") return original;
    if (!tag.empty() && tag != "Auto")
        throw ContentError(Format("Unknown value for shader tag SoftMaskMaterial: {0}", tag));

    const auto copy = std::make_shared<Material>(*original);
    if (tag.empty()) copy->SetShader(FindReplacementShader(*original->GetShader()));
    return copy->GetShader() ? copy : nullptr;
}

VELMORA_TYPE(SoftMaskConfig)
VELMORA_TYPE(SoftMask)
VELMORA_TYPE(SoftMaskable)

Resettable<int> levelsComputed;

}  // namespace

int SoftMask::LevelsComputed() {
    return *levelsComputed;
}

bool SoftMaskable::WarnOnce() {
    return !std::exchange(m_shaderNotSupported, true);
}

void SoftMaskable::Invalidate() const {
    if (const auto graphic = GetComponent<Graphic>()) graphic->SetMaterialDirty();
}

void SoftMask::Describe(Type<SoftMask>& type) {
    type.Needs<RectTransform>()
        .Optional("sprite", &SoftMask::m_sprite)
        .Optional("spriteBorderMode", &SoftMask::m_spriteBorderMode)
        .Optional("texture", &SoftMask::m_texture)
        .Optional("textureUVRect", &SoftMask::m_textureUVRect)
        .Optional("separateMask", &SoftMask::m_separateMask)
        .Optional("invertOutsides", &SoftMask::m_invertOutsides)
        .Optional("preserveAspect", &SoftMask::m_preserveAspect)
        .Optional("masksAll", &SoftMask::m_masksAll);
}

void SoftMask::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_texture = nullptr;
    Change(m_sprite, std::move(sprite));
}

void SoftMask::SetTexture(std::shared_ptr<Texture> texture) {
    m_sprite = nullptr;
    Change(m_texture, std::move(texture));
}

std::vector<SoftMaskLevel> SoftMask::Levels() const {
    std::vector<SoftMaskLevel> levels;
    for (const auto* mask = this; mask && levels.size() < SoftMaskLevel::MAX_NESTED_DEPTH;
         mask = mask->ActiveParentMask()) {
        levels.push_back(mask->CalculateMaskParameters());
    }
    return levels;
}

void SoftMask::CollectLevels(std::vector<SoftMaskLevel>& levels) {
    levels.clear();
    for (auto* mask = this; mask && levels.size() < SoftMaskLevel::MAX_NESTED_DEPTH; mask = mask->ActiveParentMask()) {
        levels.push_back(mask->CurrentLevel());
    }
}

const RectTransform& SoftMask::MaskTransform() const {
    return m_separateMask ? *m_separateMask : RectTransform::Of(*this);
}

bool SoftMask::LevelIsStale() const {
    const RectTransform& transform = MaskTransform();
    return m_dirty || transform.Object().WorldVersion() != m_measuredVersion || transform.GetRect() != m_measuredRect;
}

const SoftMaskLevel& SoftMask::CurrentLevel() {
    if (LevelIsStale()) {
        const RectTransform& transform = MaskTransform();
        m_level = CalculateMaskParameters();
        m_measuredVersion = transform.Object().WorldVersion();
        m_measuredRect = transform.GetRect();
        m_dirty = false;
        m_levelStamp = ++*levelsComputed;
    }
    return m_level;
}

SoftMask* SoftMask::ActiveParentMask() const {
    for (const SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        if (auto* mask = object->Peek<SoftMask>(); mask && mask->IsActiveAndEnabled()) return mask;
    }
    return nullptr;
}

SoftMaskLevel SoftMask::CalculateMaskParameters() const {
    const RectTransform& transform = MaskTransform();
    Rect rect = transform.GetRect();
    if (m_sprite && m_preserveAspect && m_spriteBorderMode == BorderMode::Simple) {
        rect = FitAspect(rect, m_sprite->Size(), transform.Pivot());
    }

    SoftMaskLevel level = m_sprite ? SoftMaskLevel::FromSprite(rect, *m_sprite, m_spriteBorderMode)
                                   : SoftMaskLevel::FromTexture(rect, m_texture, m_textureUVRect);
    level.invertOutsides = m_invertOutsides;
    // Everything is flat, and a canvas may have no depth at all.
    Mat4 maskToWorld = transform.Object().WorldMatrix();
    maskToWorld[2] = Vec4(transform.Object().Forward(), 0);
    if (glm::determinant(maskToWorld) != 0) level.worldToMask = glm::inverse(maskToWorld);
    return level;
}

std::shared_ptr<Material> SoftMask::ModifyInheritedMaterial(const Graphic& graphic,
                                                            std::shared_ptr<Material> material) {
    auto* maskable = graphic.Object().Peek<SoftMaskable>();
    const bool isMaskable = maskable && maskable->IsEnabled();
    if (!m_masksAll && !isMaskable) {
        SoftMask* parent = ActiveParentMask();
        return parent ? parent->ModifyInheritedMaterial(graphic, material) : material;
    }

    if (const auto masked = GetMaterialReplacement(material)) return masked;
    // Each maskable says so once in its life; graphics taken without one, once for the mask.
    if (isMaskable ? maskable->WarnOnce() : !std::exchange(m_hasWarned, true))
        Log::Warning(LogID::UI, "{0} does not support Soft Masking", graphic.Object().Name());
    return material;
}

std::shared_ptr<Material> SoftMask::GetMaterialReplacement(const std::shared_ptr<Material>& original) {
    std::erase_if(m_replacementMaterials, [](const Replacement& known) {
        return known.Original.expired() || (!known.Unmaskable && known.Masked.expired());
    });
    for (const Replacement& known : m_replacementMaterials) {
        if (known.Original.lock() == original) return known.Masked.lock();
    }

    // One that cannot be masked is remembered as such until the materials are released.
    const auto masked = MakeMaskable(original);
    m_replacementMaterials.push_back({original, masked, !masked});
    if (masked) RefreshMaterials(masked.get());
    return masked;
}

void SoftMask::RefreshMaterials(Material* added) {
    // Two lists that swap keep their room, so a frame allocates nothing.
    CollectLevels(m_measuredLevels);
    m_appliedStamps.clear();
    for (auto* mask = this; mask && m_appliedStamps.size() < SoftMaskLevel::MAX_NESTED_DEPTH;
         mask = mask->ActiveParentMask()) {
        m_appliedStamps.push_back(mask->m_levelStamp);
    }
    if (m_measuredLevels == m_appliedLevels) {
        if (added) SoftMaskLevel::ApplyToMaterial(m_appliedLevels, *added);
        return;
    }
    std::swap(m_measuredLevels, m_appliedLevels);
    for (const Replacement& known : m_replacementMaterials) {
        if (const auto material = known.Masked.lock()) SoftMaskLevel::ApplyToMaterial(m_appliedLevels, *material);
    }
}

void SoftMask::OnWillRenderCanvases() {
    // Nothing is measured, and nothing written, while no mask of the chain has changed, moved or been measured anew
    // for another mask since this one wrote its materials.
    std::size_t level = 0;
    for (const auto* mask = this; mask && level < SoftMaskLevel::MAX_NESTED_DEPTH;
         mask = mask->ActiveParentMask(), ++level) {
        if (mask->LevelIsStale() || level >= m_appliedStamps.size() || m_appliedStamps[level] != mask->m_levelStamp) {
            return RefreshMaterials(nullptr);
        }
    }
    if (level != m_appliedStamps.size()) RefreshMaterials(nullptr);
}

void SoftMask::OnEnable() {
    Canvas::OnWillRender().Subscribe(this, &SoftMask::OnWillRenderCanvases);
    m_dirty = true;
    OnSwitched(true);
}

void SoftMask::OnDisable() {
    Canvas::OnWillRender().Unsubscribe(this);
    m_replacementMaterials.clear();
    m_appliedLevels.clear();
    m_appliedStamps.clear();
    OnSwitched(false);
}

void SoftMask::OnSwitched(bool enabled) const {
    for (const auto& graphic : GetComponentsInChildren<Graphic>()) graphic->SetMaterialDirty();
    // The masks below now have one level more or fewer.
    for (const auto& mask : GetComponentsInChildren<SoftMask>()) mask->m_dirty = true;
    if (const auto clip = GetComponent<RectMask>(); clip && !m_invertOutsides) clip->SetEnabled(enabled);
}

}  // namespace Ombrel::UI
