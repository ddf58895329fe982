#pragma once

#include "engine/render/PropertyBlock.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

class GpuProgram;

using ShaderKeywords = std::set<std::string, std::less<>>;

/// One GLSL ES 3.00 file holding both stages, between `#ifdef VERTEX` and `#ifdef FRAGMENT`. Each set of keywords that
/// a material asks for is compiled when first drawn, with those keywords defined.
///
/// Declared already: `uModel` and `uViewProjection`; the vertex stage's `aPosition`, `aNormal`, `aColour`, `aUv` and
/// `aUv2`; the fragment stage's `oColour`; and `varying`, which is `out` in one stage and `in` in the other. Two extra
/// lines are understood: `#include "Other.glsl"`, and `#pragma default _Name 1 1 1 1` for a uniform that is not zero
/// when nobody sets it.
class Shader {
public:
    using IncludeReader = std::function<std::string(std::string_view file)>;

    Shader(std::string name, std::string_view source, const IncludeReader& readInclude = {});
    ~Shader();

    /// The shader `assets/shaders/NAME.glsl`, the name without its spaces. Throws when there is none.
    static std::shared_ptr<Shader> Find(std::string_view name);
    /// None when there is no such shader.
    static std::shared_ptr<Shader> TryFind(std::string_view name);

    /// Values that every shader sees.
    static PropertyBlock& Globals();

    const std::string& Name() const { return m_name; }
    const PropertyBlock& Defaults() const { return m_defaults; }
    /// A camera draws an outline around whatever uses a shader that says `#pragma outline`.
    bool HasOutline() const { return m_hasOutline; }
    bool CanShowShadows() const { return m_canShowShadows; }
    /// What a line `#pragma tag Name Value` says; empty without one.
    std::string Tag(std::string_view name) const;

    /// For the renderer. Throws with the compiler's words when the source is wrong.
    GpuProgram& Variant(const ShaderKeywords& keywords, bool receivesShadows) const;

private:
    void Append(std::string_view source, const IncludeReader& readInclude, std::set<std::string>& included);
    void ReadDefault(std::string_view declaration);

    std::string m_name;
    std::string m_source;
    PropertyBlock m_defaults;
    bool m_hasOutline = false;
    bool m_canShowShadows = false;
    std::map<std::string, std::string, std::less<>> m_tags;
    /// Without shadows and with them.
    mutable std::map<ShaderKeywords, std::unique_ptr<GpuProgram>> m_variants[2];
};
