#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Pixels.h"
#include "engine/render/gpu/GpuObject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct MeshDeformation;

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 0.0f, -1.0f};
    Colour32 colour{};
    Vec2 uv{0.0f};
    Vec2 uv2{0.0f};
};

/// A run of a mesh's indices.
struct IndexRange {
    int first = 0;
    int count = 0;
};

/// Triangles, clockwise when seen from the front, in one or more submeshes that each take a material. The data stays in
/// main memory and is uploaded when next drawn, so a mesh may be edited as often as every frame.
class Mesh {
public:
    static constexpr std::string_view Folder = "models";

    /// A model's mesh ("props/Sofa#Seat"), or "Quad", "Cube" or "Sphere", which are one unit across.
    static std::shared_ptr<Mesh> LoadAsset(const std::string& name);

    Mesh() = default;
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<std::uint32_t>& Indices() const { return m_indices; }
    void SetVertices(std::vector<Vertex> vertices) { EditVertices() = std::move(vertices); }
    void SetIndices(std::vector<std::uint32_t> indices) { EditIndices() = std::move(indices); }
    /// For changes in place, which keep the allocation. Ask again after each draw.
    std::vector<Vertex>& EditVertices();
    std::vector<std::uint32_t>& EditIndices();
    /// Adds two triangles over four corners given clockwise.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void Clear();

    /// A mesh without explicit submeshes has one that holds everything.
    int SubmeshCount() const { return m_submeshes.empty() ? 1 : static_cast<int>(m_submeshes.size()); }
    IndexRange Submesh(int index) const;
    void SetSubmeshes(std::vector<IndexRange> submeshes) { m_submeshes = std::move(submeshes); }

    const Bounds& LocalBounds() const;
    /// Changes with every edit, and only a copy shares it.
    std::uint64_t Revision() const { return m_revision; }

    /// Bone weights and blend shapes; none for a rigid mesh.
    const std::shared_ptr<const MeshDeformation>& Deformation() const { return m_deformation; }
    void SetDeformation(std::shared_ptr<const MeshDeformation> deformation) { m_deformation = std::move(deformation); }

    /// For the renderer: uploads what changed and binds the vertex array.
    void Bind() const;

private:
    static std::uint64_t NextRevision();
    void CreateVertexArray() const;

    std::string m_name;
    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
    std::vector<IndexRange> m_submeshes;
    std::shared_ptr<const MeshDeformation> m_deformation;
    std::uint64_t m_revision = NextRevision();
    mutable std::optional<Bounds> m_bounds;
    mutable GpuObject m_vertexArray;
    mutable GpuObject m_vertexBuffer;
    mutable GpuObject m_indexBuffer;
    mutable bool m_verticesChanged = true;
    mutable bool m_indicesChanged = true;
};
