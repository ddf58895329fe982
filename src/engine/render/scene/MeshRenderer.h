/*
 * Shares ownership of one mesh and hands the same one to every camera; without a mesh the pointer
 * to draw is null.
 */
#pragma once

#include "engine/render/scene/Renderer.h"

/// Draws a rigid mesh where its object is.
class MeshRenderer : public Renderer {
public:
    static void Describe(Type<MeshRenderer>& type);

    const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    Bounds WorldBounds() const override;
    const Mesh* MeshToDraw(const Camera&) override { return m_mesh.get(); }

private:
    std::shared_ptr<Mesh> m_mesh;
};
