/*
 * Reads the mesh field and carries the mesh's local bounds into the world, giving default bounds
 * without a mesh.
 */
#include "engine/render/scene/MeshRenderer.h"

#include "engine/assets/Type.h"
#include "engine/render/Mesh.h"

VELMORA_TYPE(MeshRenderer)

void MeshRenderer::Describe(Type<MeshRenderer>& type) {
    type.Base<Renderer>().Optional("mesh", &MeshRenderer::m_mesh);
}

Bounds MeshRenderer::WorldBounds() const {
    return m_mesh ? m_mesh->LocalBounds().Transformed(Object().WorldMatrix()) : Bounds();
}
