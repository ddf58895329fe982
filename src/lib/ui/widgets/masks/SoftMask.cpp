#include "lib/ui/widgets/masks/SoftMask.h"

#include "engine/assets/Type.h"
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
    const auto config = Assets::Load<SoftMaskConfig>("config/SoftMaskConfig");
    const auto replacement = config->ShaderReplacements.find(shader.Name());
    return replacement != config->ShaderReplacements.end() ? Shader::Find(replacement->second) : nullptr;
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

}  // namespace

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
    m_sprite = std::move(sprite);
    m_texture = nullptr;
}

void SoftMask::SetTexture(std::shared_ptr<Texture> texture) {
    m_texture = std::move(texture);
    m_sprite = nullptr;
}

std::vector<SoftMaskLevel> SoftMask::Levels() const {
    std::vector<SoftMaskLevel> levels;
    for (const auto* mask = this; mask && levels.size() < SoftMaskLevel::MAX_NESTED_DEPTH;
         mask = mask->ActiveParentMask()) {
        levels.push_back(mask->CalculateMaskParameters());
    }
    return levels;
}

SoftMask* SoftMask::ActiveParentMask() const {
    for (const SceneObject* object = Object().Parent(); object; object = object->Parent()) {
        if (auto* mask = object->Peek<SoftMask>(); mask && mask->IsActiveAndEnabled()) return mask;
    }
    return nullptr;
}

SoftMaskLevel SoftMask::CalculateMaskParameters() const {
    const RectTransform& transform = m_separateMask ? *m_separateMask : RectTransform::Of(*this);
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
    const auto* maskable = graphic.Object().Peek<SoftMaskable>();
    if (!m_masksAll && !(maskable && maskable->IsEnabled())) {
        SoftMask* parent = ActiveParentMask();
        return parent ? parent->ModifyInheritedMaterial(graphic, material) : material;
    }

    if (const auto masked = GetMaterialReplacement(material)) return masked;
    if (!std::exchange(m_hasWarned, true))
        Log::Warning(LogID::UI, "{0} does not support Soft Masking", graphic.Object().Name());
    return material;
}

std::shared_ptr<Material> SoftMask::GetMaterialReplacement(const std::shared_ptr<Material>& original) {
    std::erase_if(m_replacementMaterials, [](const Replacement& known) { return known.Masked.expired(); });
    for (const Replacement& known : m_replacementMaterials) {
        if (known.Original.lock() == original) return known.Masked.lock();
    }

    const auto masked = MakeMaskable(original);
    if (!masked) return nullptr;
    m_replacementMaterials.push_back({original, masked});
    SoftMaskLevel::ApplyToMaterial(Levels(), *masked);
    return masked;
}

void SoftMask::OnWillRenderCanvases() {
    auto levels = Levels();
    if (levels == m_appliedLevels) return;

    m_appliedLevels = std::move(levels);
    for (const Replacement& known : m_replacementMaterials) {
        if (const auto material = known.Masked.lock()) SoftMaskLevel::ApplyToMaterial(m_appliedLevels, *material);
    }
}

void SoftMask::OnEnable() {
    Canvas::OnWillRender().Subscribe(this, &SoftMask::OnWillRenderCanvases);
    OnSwitched(true);
}

void SoftMask::OnDisable() {
    Canvas::OnWillRender().Unsubscribe(this);
    m_replacementMaterials.clear();
    m_appliedLevels.clear();
    OnSwitched(false);
}

void SoftMask::OnSwitched(bool enabled) const {
    for (const auto& graphic : GetComponentsInChildren<Graphic>()) graphic->SetMaterialDirty();
    if (const auto clip = GetComponent<RectMask>(); clip && !m_invertOutsides) clip->SetEnabled(enabled);
}

}  // namespace Ombrel::UI
