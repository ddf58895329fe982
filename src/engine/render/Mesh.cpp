/*
 * Keeps vertices and indices in main memory and copies them to GPU buffers when the mesh is bound
 * for drawing. The Edit methods mark data as changed and give the mesh a new revision; Bind
 * creates the GPU objects at first use, uploads what is marked and lowers the marks.
 */
#include "engine/render/Mesh.h"

#include <GLES3/gl3.h>

#include <atomic>
#include <cstddef>

namespace {

struct Attribute {
    GLint components;
    GLenum type;
    std::size_t offset;
};

/// In the order of the locations that every vertex shader declares.
constexpr Attribute Attributes[] = {
    {3, GL_FLOAT, offsetof(Vertex, position)},
    {3, GL_FLOAT, offsetof(Vertex, normal)},
    {4, GL_UNSIGNED_BYTE, offsetof(Vertex, colour)},
    {2, GL_FLOAT, offsetof(Vertex, uv)},
    {2, GL_FLOAT, offsetof(Vertex, uv2)},
};

// Replaces the buffer's whole storage, so the size may differ from the last upload. A first upload
// is hinted as lasting, a repeated one as likely to change again.
template <typename T>
void Upload(GLenum bindPoint, const GpuObject& buffer, const std::vector<T>& data, bool isFirstUpload) {
    glBindBuffer(bindPoint, buffer.Name());
    glBufferData(bindPoint, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(),
                 isFirstUpload ? GL_STATIC_DRAW : GL_STREAM_DRAW);
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : m_vertices(std::move(vertices)), m_indices(std::move(indices)) {}

// Marks the change when called, not when written to, so a write through a reference kept past Bind
// or LocalBounds goes unnoticed.
std::vector<Vertex>& Mesh::EditVertices() {
    m_revision = NextRevision();
    m_verticesChanged = true;
    m_bounds.reset();
    return m_vertices;
}

// The bounds stay valid, as they cover all vertices, whether or not an index uses them.
std::vector<std::uint32_t>& Mesh::EditIndices() {
    m_revision = NextRevision();
    m_indicesChanged = true;
    return m_indices;
}

void Mesh::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    // Taken before the insert: with 4 vertices present, the indices become 4, 5, 6 and 6, 7, 4,
    // both clockwise.
    const auto first = static_cast<std::uint32_t>(m_vertices.size());
    EditVertices().insert(m_vertices.end(), {a, b, c, d});
    EditIndices().insert(m_indices.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void Mesh::Clear() {
    EditVertices().clear();
    EditIndices().clear();
    // Without this, old ranges would point into the emptied indices. The mesh now has one submesh
    // with a count of 0.
    m_submeshes.clear();
}

IndexRange Mesh::Submesh(int index) const {
    if (m_submeshes.empty() && index == 0) {
        return {0, static_cast<int>(m_indices.size())};
    }
    // Throws for an index that does not exist; a negative one becomes huge in the cast and throws
    // too.
    return m_submeshes.at(static_cast<std::size_t>(index));
}

// Computed when first asked for and kept until EditVertices drops it. A mesh without vertices
// yields an empty box.
const Bounds& Mesh::LocalBounds() const {
    if (!m_bounds) {
        Bounds bounds;
        for (const Vertex& vertex : m_vertices) {
            bounds.Include(vertex.position);
        }
        m_bounds = bounds;
    }
    return *m_bounds;
}

void Mesh::Bind() const {
    const bool isNew = !m_vertexArray;
    if (isNew) {
        CreateVertexArray();
    }
    // Must precede the uploads, because the vertex array records which index buffer is bound.
    glBindVertexArray(m_vertexArray.Name());
    if (isNew || m_verticesChanged) {
        Upload(GL_ARRAY_BUFFER, m_vertexBuffer, m_vertices, isNew);
    }
    if (isNew || m_indicesChanged) {
        Upload(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer, m_indices, isNew);
    }
    m_verticesChanged = m_indicesChanged = false;
}

std::uint64_t Mesh::NextRevision() {
    // One counter for all meshes, atomic so that threads can create and edit different meshes at
    // once without sharing a number.
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

void Mesh::CreateVertexArray() const {
    glBindVertexArray(m_vertexArray.Create(GpuObject::Kind::VertexArray));
    // glVertexAttribPointer ties each attribute to the buffer bound at that moment, so this comes
    // before the loop. The index buffer is bound by the first upload.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer.Create(GpuObject::Kind::Buffer));
    m_indexBuffer.Create(GpuObject::Kind::Buffer);
    for (GLuint location = 0; const Attribute& attribute : Attributes) {
        glEnableVertexAttribArray(location);
        // Types other than float are normalised, so a colour byte of 255 reaches the shader as
        // 1.0.
        glVertexAttribPointer(location++, attribute.components, attribute.type, attribute.type != GL_FLOAT,
                              sizeof(Vertex), reinterpret_cast<const void*>(attribute.offset));
    }
}
