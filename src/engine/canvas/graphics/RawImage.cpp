/*
 * Registers the image's fields for loading, and has the mesh made again when its texture
 * coordinates change, since they are stored in the quad.
 */
#include "engine/canvas/graphics/RawImage.h"

#include "engine/assets/Type.h"
#include "engine/render/Texture.h"

VELMORA_TYPE(RawImage)

void RawImage::Describe(Type<RawImage>& type) {
    type.Base<Graphic>().Optional("texture", &RawImage::m_texture).Optional("uvRect", &RawImage::m_uvRect);
}

void RawImage::SetUvRect(const Rect& uv) {
    m_uvRect = uv;
    SetVerticesDirty();
}
