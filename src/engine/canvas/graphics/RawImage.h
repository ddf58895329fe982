#pragma once

#include "engine/canvas/graphics/Graphic.h"

/// Draws any texture, such as a portrait or a camera's target, and nothing while it has none.
class RawImage : public Graphic {
public:
    static void Describe(Type<RawImage>& type);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    const Rect& UvRect() const { return m_uvRect; }
    void SetUvRect(const Rect& uv);

    std::shared_ptr<Texture> TextureOf(int) const override { return m_texture; }

protected:
    void PopulateMesh(Mesh& mesh) override { AddQuad(mesh, GetRectTransform().GetRect(), m_uvRect); }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};
