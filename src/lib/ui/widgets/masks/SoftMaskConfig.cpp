#include "lib/ui/widgets/masks/SoftMaskConfig.h"

#include "engine/assets/DataNode.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/graphics/Graphic.h"
#include "engine/render/Material.h"

namespace Ombrel::UI {
namespace {

VELMORA_TYPE(SoftMaskConfig)

Resettable<std::shared_ptr<SoftMaskConfig>> s_instance;

}  // namespace

SoftMaskConfig::ShaderReplacement SoftMaskConfig::ShaderReplacement::FromData(const DataNode& node) {
    node.AllowOnly({"original", "replacement"});
    return {Shader::TryFind(node.Require("original").AsString()),
            Shader::TryFind(node.Require("replacement").AsString())};
}

void SoftMaskConfig::Describe(Type<SoftMaskConfig>& type) {
    type.Required("shaderReplacements", &SoftMaskConfig::m_shaderReplacements);
}

SoftMaskConfig& SoftMaskConfig::Instance() {
    auto& instance = *s_instance;
    if (!instance) {
        instance = Assets::TryLoad<SoftMaskConfig>(ASSET_NAME_WITH_PATH);
        if (!instance) {
            instance = std::make_shared<SoftMaskConfig>();
            instance->SetDefaultShaders();
        }
        instance->ReloadCache();
    }
    return *instance;
}

std::shared_ptr<Shader> SoftMaskConfig::FindReplacementShader(const Material& mat) const {
    const auto found = m_shaderReplacementsDict.find(mat.GetShader().get());
    return found != m_shaderReplacementsDict.end() ? found->second : nullptr;
}

void SoftMaskConfig::SetDefaultShaders() {
    AddReplacementPair(Graphic::DefaultMaterial()->GetShader(), Shader::TryFind("Hidden/UI Default (Soft Masked)"));
    // Textures here keep their alpha with their colour, so the canvas has no material for a separate alpha texture,
    // and no pair is added for "Hidden/UI Default ETC1 (Soft Masked)".
    ReloadCache();
}

void SoftMaskConfig::AddReplacementPair(std::shared_ptr<Shader> original, std::shared_ptr<Shader> replacement) {
    if (!original || !replacement) return;
    const auto same = std::ranges::find(m_shaderReplacements, original, &ShaderReplacement::Original);
    if (same != m_shaderReplacements.end()) m_shaderReplacements.erase(same);
    m_shaderReplacements.push_back({std::move(original), std::move(replacement)});
}

void SoftMaskConfig::ReloadCache() {
    m_shaderReplacementsDict.clear();
    // A list that names one original twice keeps the last of its pairs.
    for (const ShaderReplacement& pair : m_shaderReplacements) {
        if (pair.Original && pair.Replacement) m_shaderReplacementsDict[pair.Original.get()] = pair.Replacement;
    }
}

}  // namespace Ombrel::UI
