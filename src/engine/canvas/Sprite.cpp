/*
 * Builds sprites from index entries or whole textures, and finds an entry's texture only when it
 * is first asked for. GetTexture tries the atlas among the assets, then raises a shared request
 * whose callback fills the texture in later. Sizes and texture coordinates come from the entry, so
 * they are known before the texture arrives.
 */
#include "engine/canvas/Sprite.h"

#include <fmt/format.h>

#include "engine/assets/Content.h"
#include "engine/base/Statics.h"
#include "engine/render/Texture.h"

namespace {

Resettable<Event<std::string, SpriteAtlas::Delivery>> s_onRequested;

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::LoadAsset(const std::string& name) {
    auto texture = Texture::FromFile(Content::Read(name + ".png"), {.mipmaps = true});
    // Throwing here keeps an atlas with a null texture from being handed out.
    if (!texture) throw ContentError(fmt::format("the atlas '{}' is damaged", name));
    texture->DecodeAhead();
    return std::make_shared<SpriteAtlas>(std::move(texture));
}

Event<std::string, SpriteAtlas::Delivery>& SpriteAtlas::OnRequested() {
    return *s_onRequested;
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& name) {
    const auto index = Assets::ReadData("sprites");
    const DataNode* entry = index->Find(name);
    if (!entry) throw ContentError(fmt::format("there is no sprite '{}'", name));
    return FromEntry(name, *entry);
}

std::shared_ptr<Sprite> Sprite::FromEntry(std::string name, const DataNode& entry) {
    auto sprite = std::make_shared<Sprite>();
    const Vec4 rect = entry["rect"].AsVec4();
    sprite->m_name = std::move(name);
    sprite->m_atlas = entry["atlas"].AsString();
    sprite->m_rect = {rect.x, rect.y, rect.z, rect.w};
    sprite->m_textureSize = entry["atlasSize"].AsVec2();
    sprite->m_border = entry["border"].AsVec4();
    sprite->m_pixelsPerUnit = entry["scale"].AsFloat();
    if (const DataNode* padding = entry.Find("padding")) sprite->m_padding = padding->AsVec4();
    if (const DataNode* opaque = entry.Find("opaqueCentre")) sprite->m_opaqueCentre = opaque->AsBool();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    auto sprite = std::make_shared<Sprite>();
    sprite->m_name = texture->Name();
    // Name and size are read before the pointer is moved away below, so the texture must not be
    // null. The scale stays 1: a 64 by 32 texture makes a sprite of 64 by 32 units.
    sprite->m_textureSize = texture->Size().ToVec2();
    sprite->m_rect = Rect::FromMinMax({}, sprite->m_textureSize);
    sprite->m_texture = std::move(texture);
    return sprite;
}

const std::shared_ptr<Texture>& Sprite::GetTexture() const {
    if (m_texture || m_requested) return m_texture;
    if (const auto atlas = Assets::TryLoad<SpriteAtlas>(m_atlas)) return m_texture = atlas->texture;

    // Set before raising, so that a subscriber that calls back in here does not ask twice. With no
    // subscribers it stays false, and a later call tries again.
    m_requested = s_onRequested->HasSubscribers();
    // The callback owns a share of the sprite, which keeps it alive until delivery; the sprite
    // must therefore be held by a shared pointer. A null delivery leaves the texture unset.
    s_onRequested->Raise(m_atlas, [sprite = shared_from_this()](std::shared_ptr<SpriteAtlas> atlas) {
        if (atlas) sprite->m_texture = atlas->texture;
    });
    // Already filled if a subscriber delivered during the call.
    return m_texture;
}

Rect Sprite::OuterUv() const {
    return Rect::FromMinMax(m_rect.Min() / m_textureSize, m_rect.Max() / m_textureSize);
}

Rect Sprite::InnerUv() const {
    // The border is ordered left, bottom, right, top. With a rect starting at 0, a left border of
    // 16 and a texture 128 wide, the inner part starts at 0.125.
    return Rect::FromMinMax((m_rect.Min() + Vec2(m_border.x, m_border.y)) / m_textureSize,
                            (m_rect.Max() - Vec2(m_border.z, m_border.w)) / m_textureSize);
}
