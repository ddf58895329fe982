#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/RenderState.h"
#include "engine/render/Shader.h"

#include <memory>
#include <string_view>

class DataNode;

/// How a mesh is drawn: a shader with its keywords, its property values and the fixed state around it. Loaded materials
/// are shared, so code that changes one for a single object copies it or uses a renderer's overrides.
class Material : public PropertyBlock {
public:
    static constexpr std::string_view Folder = "materials";

    /// A file under assets/materials, or a model's material ("props/Sofa#Cloth").
    static std::shared_ptr<Material> LoadAsset(const std::string& name);
    /// The keys are `shader`, `keywords`, `properties`, `blend`, `cull`, `depthTest`, `depthWrite` and `order`.
    static std::shared_ptr<Material> FromData(const DataNode& data);

    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader, const RenderState& state = {})
        : m_shader(std::move(shader)), m_state(state) {}

    const std::shared_ptr<Shader>& GetShader() const { return m_shader; }
    void SetShader(std::shared_ptr<Shader> shader) { m_shader = std::move(shader); }

    const ShaderKeywords& Keywords() const { return m_keywords; }
    bool HasKeyword(std::string_view keyword) const { return m_keywords.contains(keyword); }
    void SetKeyword(std::string_view keyword, bool enabled);

    RenderState& State() { return m_state; }
    const RenderState& State() const { return m_state; }
    bool IsTransparent() const { return m_state.blend != BlendMode::Opaque; }

    /// A camera draws the opaque materials and then the transparent ones, each from the lowest order up.
    int Order() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

    bool operator==(const Material&) const = default;

private:
    std::shared_ptr<Shader> m_shader;
    ShaderKeywords m_keywords;
    RenderState m_state;
    int m_order = 0;
};
