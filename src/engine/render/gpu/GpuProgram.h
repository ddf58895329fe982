#pragma once

#include "engine/render/PropertyBlock.h"
#include "engine/render/gpu/GpuObject.h"

#include <span>
#include <string_view>
#include <vector>

/// One compiled variant of a shader. It remembers what its uniforms hold and sends only the changes.
class GpuProgram {
public:
    GpuProgram(std::string_view name, std::string_view source);

    bool IsLive() const { return static_cast<bool>(m_program); }
    unsigned Name() const { return m_program.Name(); }

    /// Makes the program current and gives each uniform the value of the first source that has one.
    void Use(std::span<const PropertyBlock* const> sources, const Mat4& model, const Mat4& viewProjection);

private:
    struct Uniform {
        ShaderProperty property;
        int location;
        unsigned type;
        int textureUnit = -1;
        /// Vectors use the first column.
        Mat4 held{0.0f};
    };

    void FindUniforms();
    static void Send(Uniform& uniform, const Vec4& value);
    static void Send(Uniform& uniform, const Mat4& value);

    GpuObject m_program;
    std::vector<Uniform> m_uniforms;
};
