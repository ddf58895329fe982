/*
 * Makes and deletes OpenGL names, each tagged with the id of the context in which it was made. The
 * bool test compares that tag with the current context, and Release relies on it before deleting
 * anything.
 */
#include "engine/render/gpu/GpuObject.h"

#include "engine/render/gpu/GpuContext.h"

#include <GLES3/gl3.h>

// Nothing is taken from the other object: the target gives up its own name and ends up empty.
// Assigning an object to itself keeps the name.
GpuObject& GpuObject::operator=(const GpuObject& other) {
    if (this != &other) {
        Release();
    }
    return *this;
}

unsigned GpuObject::Create(Kind kind) {
    Release();
    m_context = GpuContext::Required().Id();
    m_kind = kind;
    switch (kind) {
        case Kind::Texture: glGenTextures(1, &m_name); break;
        case Kind::Buffer: glGenBuffers(1, &m_name); break;
        case Kind::VertexArray: glGenVertexArrays(1, &m_name); break;
        case Kind::Framebuffer: glGenFramebuffers(1, &m_name); break;
        case Kind::Renderbuffer: glGenRenderbuffers(1, &m_name); break;
        case Kind::Program: m_name = glCreateProgram(); break;
    }
    return m_name;
}

void GpuObject::Release() {
    // A name whose context is not current is only forgotten, since the same number may belong to
    // another object in the present one.
    if (*this) {
        switch (m_kind) {
            case Kind::Texture: glDeleteTextures(1, &m_name); break;
            case Kind::Buffer: glDeleteBuffers(1, &m_name); break;
            case Kind::VertexArray: glDeleteVertexArrays(1, &m_name); break;
            case Kind::Framebuffer: glDeleteFramebuffers(1, &m_name); break;
            case Kind::Renderbuffer: glDeleteRenderbuffers(1, &m_name); break;
            case Kind::Program: glDeleteProgram(m_name); break;
        }
    }
    m_name = 0;
}

GpuObject::operator bool() const {
    const GpuContext* context = GpuContext::Current();
    return m_name != 0 && context && context->Id() == m_context;
}
