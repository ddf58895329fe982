#pragma once

#include "engine/base/Maths.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Texture;

/// The name of a shader's uniform, turned into a number. Code that sets a property every frame keeps one of these.
class ShaderProperty {
public:
    ShaderProperty(std::string_view name);
    ShaderProperty(const char* name) : ShaderProperty(std::string_view(name)) {}
    ShaderProperty(const std::string& name) : ShaderProperty(std::string_view(name)) {}

    bool operator==(const ShaderProperty&) const = default;

private:
    int m_id;
};

/// Values for a shader's uniforms. A draw takes each from the first of these that has it: its own overrides, its
/// material, the globals, the shader's defaults. Numbers and vectors fit any uniform from `int` to `vec4`.
class PropertyBlock {
public:
    using Value = std::variant<Vec4, Mat4, std::shared_ptr<Texture>>;

    void SetFloat(ShaderProperty property, float value) { Set(property, Vec4(value, 0, 0, 0)); }
    void SetInt(ShaderProperty property, int value) { SetFloat(property, static_cast<float>(value)); }
    void SetVector(ShaderProperty property, const Vec4& value) { Set(property, value); }
    void SetVector(ShaderProperty property, const Vec3& value) { Set(property, Vec4(value, 0)); }
    void SetVector(ShaderProperty property, const Vec2& value) { Set(property, Vec4(value, 0, 0)); }
    void SetColour(ShaderProperty property, const Colour& value) {
        Set(property, Vec4(value.r, value.g, value.b, value.a));
    }
    void SetMatrix(ShaderProperty property, const Mat4& value) { Set(property, value); }
    void SetTexture(ShaderProperty property, std::shared_ptr<Texture> value) { Set(property, std::move(value)); }

    /// Zero or none where the block has no such value.
    float GetFloat(ShaderProperty property) const { return GetVector(property).x; }
    Vec4 GetVector(ShaderProperty property) const;
    Colour GetColour(ShaderProperty property) const;
    std::shared_ptr<Texture> GetTexture(ShaderProperty property) const;

    const Value* Find(ShaderProperty property) const;
    void Set(ShaderProperty property, Value value);
    void Remove(ShaderProperty property);
    void Clear() { m_values.clear(); }
    bool IsEmpty() const { return m_values.empty(); }
    /// The sum of its textures' versions, which goes up when any of their pictures changes.
    std::uint64_t TextureVersions() const;

    bool operator==(const PropertyBlock&) const = default;

private:
    std::vector<std::pair<ShaderProperty, Value>> m_values;
};
