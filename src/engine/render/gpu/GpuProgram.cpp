/*
 * Builds a GL program by compiling one source text twice, once for each stage, and lists its
 * active uniforms as soon as it has linked. Each use then walks that list, finds a value for each
 * uniform and sends those that differ from the copy kept beside it. The copies hold true only
 * while uniform values go through Send, and sampler units are fixed once, when the list is made.
 */
#include "engine/render/gpu/GpuProgram.h"

#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <array>
#include <stdexcept>
#include <string>

namespace {

// Medium precision is emulated, and so slower, on a software rasteriser.
constexpr std::string_view Preamble = R"(#version 300 es
precision highp float;
precision highp int;
precision highp sampler2D;
precision highp sampler2DArray;
uniform mat4 uModel;
uniform mat4 uViewProjection;
)";

// One source serves both stages: `varying` becomes `out` here and `in` for the fragment stage, and
// VERTEX or FRAGMENT selects the code of one stage. The fixed locations give all programs the same
// attribute layout.
constexpr std::string_view VertexPreamble = R"(#define VERTEX
#define varying out
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColour;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec2 aUv2;
)";

constexpr std::string_view FragmentPreamble = R"(#define FRAGMENT
#define varying in
layout(location = 0) out vec4 oColour;
)";

const ShaderProperty ModelProperty("uModel");
const ShaderProperty ViewProjectionProperty("uViewProjection");

using LogBuffer = std::array<char, 4096>;

void AttachStage(GLuint program, GLenum kind, std::string_view name, std::string_view source) {
    // The text needs a local of its own, as `characters` points into it until glShaderSource has
    // copied it.
    const std::string text =
        fmt::format("{}{}{}", Preamble, kind == GL_VERTEX_SHADER ? VertexPreamble : FragmentPreamble, source);
    const char* characters = text.c_str();
    const GLuint stage = glCreateShader(kind);
    glShaderSource(stage, 1, &characters, nullptr);
    glCompileShader(stage);
    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    LogBuffer log{};
    glGetShaderInfoLog(stage, log.size(), nullptr, log.data());
    glAttachShader(program, stage);
    glDeleteShader(stage);  // It lasts as long as the program that it is attached to.
    // The stage is already attached and marked for deletion, so it goes with the program, which
    // the destructor of `m_program` releases when the constructor throws.
    if (!compiled) {
        throw std::runtime_error(fmt::format("Shader {} does not compile: {}", name, log.data()));
    }
}

template <typename T>
const T* FirstValue(std::span<const PropertyBlock* const> sources, ShaderProperty property) {
    // A null source is passed over, and so is one whose value has another type, so that a later
    // source can still supply the property.
    for (const PropertyBlock* source : sources) {
        if (const T* value = source ? std::get_if<T>(source->Find(property)) : nullptr) {
            return value;
        }
    }
    return nullptr;
}

}  // namespace

GpuProgram::GpuProgram(std::string_view name, std::string_view source) {
    const GLuint program = m_program.Create(GpuObject::Kind::Program);
    AttachStage(program, GL_VERTEX_SHADER, name, source);
    AttachStage(program, GL_FRAGMENT_SHADER, name, source);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        LogBuffer log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("Shader {} does not link: {}", name, log.data()));
    }
    FindUniforms();
}

void GpuProgram::FindUniforms() {
    // glUniform1i writes to the current program, so this one must be current before the sampler
    // units are set below.
    glUseProgram(Name());
    GLint count = 0;
    glGetProgramiv(Name(), GL_ACTIVE_UNIFORMS, &count);
    int textureUnits = 0;
    for (GLint index = 0; index < count; ++index) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(Name(), static_cast<GLuint>(index), name.size(), nullptr, &size, &type, name.data());
        // Each element of an array is a property of its own, "_Name[i]".
        std::string_view base(name.data());
        const bool isArray = base.ends_with("[0]");
        if (isArray) base.remove_suffix(3);
        // An array reported as "_Name[0]" with size 3 gives "_Name[0]", "_Name[1]" and "_Name[2]",
        // each with its own location and, for samplers, its own unit.
        for (GLint element = 0; element < (isArray ? size : 1); ++element) {
            const std::string elementName = isArray ? fmt::format("{}[{}]", base, element) : std::string(base);
            Uniform uniform{elementName, glGetUniformLocation(Name(), elementName.c_str()), type};
            if (type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY) {
                uniform.textureUnit = textureUnits++;
                glUniform1i(uniform.location, uniform.textureUnit);
            }
            // Linking sets uniforms to zero, which is also what a new `held` says, so a first
            // value of zero is rightly not sent.
            m_uniforms.push_back(uniform);
        }
    }
}

void GpuProgram::Use(std::span<const PropertyBlock* const> sources, const Mat4& model, const Mat4& viewProjection) {
    glUseProgram(Name());
    for (Uniform& uniform : m_uniforms) {
        if (uniform.textureUnit >= 0) {
            const auto* texture = FirstValue<std::shared_ptr<Texture>>(sources, uniform.property);
            // Textures are bound at every use, without comparison, because unit bindings belong to
            // the context and other code may have changed them. An absent or null texture is
            // replaced by the white one.
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(uniform.textureUnit));
            (texture && *texture ? *texture : Texture::White())->Bind();
        } else if (uniform.property == ModelProperty) {
            Send(uniform, model);
        } else if (uniform.property == ViewProjectionProperty) {
            Send(uniform, viewProjection);
        } else if (uniform.type == GL_FLOAT_MAT4) {
            const Mat4* matrix = FirstValue<Mat4>(sources, uniform.property);
            Send(uniform, matrix ? *matrix : Mat4(1.0f));
        } else {
            // A property that no source has is sent as zero, not skipped, or the value from an
            // earlier draw would remain in the program.
            const Vec4* vector = FirstValue<Vec4>(sources, uniform.property);
            Send(uniform, vector ? *vector : Vec4(0.0f));
        }
    }
    // Targets that make their storage later bind it to the active unit, which must not be one that a draw relies on.
    glActiveTexture(GL_TEXTURE15);
}

// The program must be current. All four components are compared, whatever the uniform's width.
// Types outside the float cases, such as int and bool, take x cut to a whole number, so 2.7 is
// sent as 2.
void GpuProgram::Send(Uniform& uniform, const Vec4& value) {
    if (uniform.held[0] == value) {
        return;
    }
    uniform.held[0] = value;
    switch (uniform.type) {
        case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
        case GL_FLOAT_VEC2: glUniform2fv(uniform.location, 1, &value.x); break;
        case GL_FLOAT_VEC3: glUniform3fv(uniform.location, 1, &value.x); break;
        case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, &value.x); break;
        default: glUniform1i(uniform.location, static_cast<GLint>(value.x)); break;
    }
}

void GpuProgram::Send(Uniform& uniform, const Mat4& value) {
    if (uniform.held != value) {
        uniform.held = value;
        // The matrix is stored by columns, as GL expects, so it goes untransposed as 16 floats
        // from the first column on.
        glUniformMatrix4fv(uniform.location, 1, GL_FALSE, &value[0].x);
    }
}
