#pragma once

/// Owns one OpenGL object. It is empty until created, and again once the context that made it has gone, which is how
/// textures, meshes and shaders know to upload themselves. A copy starts empty.
class GpuObject {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Program };

    GpuObject() = default;
    GpuObject(const GpuObject&) {}
    GpuObject& operator=(const GpuObject& other);
    ~GpuObject() { Release(); }

    unsigned Create(Kind kind);
    void Release();

    unsigned Name() const { return m_name; }
    explicit operator bool() const;

private:
    Kind m_kind = Kind::Texture;
    unsigned m_name = 0;
    int m_context = 0;
};
