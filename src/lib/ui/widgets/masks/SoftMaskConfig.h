#pragma once

#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"

class DataNode;
class Material;
class Shader;

namespace Ombrel::UI {

/// Which shader stands in, under a soft mask, for one that cannot be soft-masked itself: config/SoftMaskConfig, or the
/// canvas's default shader's stand-in when the game has no such file.
class SoftMaskConfig : public Asset {
public:
    static constexpr std::string_view ASSET_NAME = "SoftMaskConfig";
    static constexpr std::string_view ASSET_NAME_WITH_PATH = "config/SoftMaskConfig";

    struct ShaderReplacement {
        /// `{original: Name, replacement: Name}`; a shader that does not exist is left null.
        static ShaderReplacement FromData(const DataNode& node);

        std::shared_ptr<Shader> Original;
        std::shared_ptr<Shader> Replacement;
    };

    static void Describe(Type<SoftMaskConfig>& type);
    /// Loaded on first use, and kept.
    static SoftMaskConfig& Instance();

    /// None when the shader of `mat` has no stand-in.
    std::shared_ptr<Shader> FindReplacementShader(const Material& mat) const;
    /// Adds the stand-ins of the canvas's own shaders, those that exist.
    void SetDefaultShaders();

    const std::vector<ShaderReplacement>& ShaderReplacements() const { return m_shaderReplacements; }

private:
    /// Takes the place of a pair with the same original, at the end of the list.
    void AddReplacementPair(std::shared_ptr<Shader> original, std::shared_ptr<Shader> replacement);
    void ReloadCache();

    std::vector<ShaderReplacement> m_shaderReplacements;
    std::map<const Shader*, std::shared_ptr<Shader>> m_shaderReplacementsDict;
};

}  // namespace Ombrel::UI
