#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Event.h"

class Texture;

/// One texture that holds many sprites: those of one folder under assets/sprites.
class SpriteAtlas {
public:
    static constexpr std::string_view Folder = "atlases";
    static std::shared_ptr<SpriteAtlas> LoadAsset(const std::string& name);

    using Delivery = std::function<void(std::shared_ptr<SpriteAtlas>)>;
    /// Raised, with the atlas's name, when a sprite is to be drawn whose atlas is not among the mounted content.
    static Event<std::string, Delivery>& OnRequested();

    std::shared_ptr<Texture> texture;
};

/// A picture for the interface: a rectangle of a texture. Named like its file under assets/sprites, without the folder.
class Sprite : public std::enable_shared_from_this<Sprite> {
public:
    static std::shared_ptr<Sprite> LoadAsset(const std::string& name);
    /// From an entry of the sprites' index: its atlas, rect, atlasSize, border, scale, and optionally padding and
    /// opaqueCentre.
    static std::shared_ptr<Sprite> FromEntry(std::string name, const DataNode& entry);
    /// The whole of a texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    const std::string& Name() const { return m_name; }
    /// Null while its atlas is on the way, during which the sprite is not drawn.
    const std::shared_ptr<Texture>& GetTexture() const;

    /// Where it lies in the texture, in pixels.
    const Rect& TextureRect() const { return m_rect; }
    /// The parts that slicing does not stretch, in pixels: left, bottom, right, top.
    Vec4 Border() const { return m_border; }
    bool HasBorder() const { return m_border != Vec4(0); }
    /// The clear margins that packing cut off the picture, in pixels: left, bottom, right, top. The picture is drawn
    /// inset by them, so that it lies where it would have lain whole.
    Vec4 Padding() const { return m_padding; }
    /// Whether it is opaque within its border, and a pixel beyond where filtering reaches: a sliced drawing of it
    /// hides whatever lies below its centre. The whole sprite when it has no border.
    bool HasOpaqueCentre() const { return m_opaqueCentre; }
    /// Pixels to a canvas unit.
    float PixelsPerUnit() const { return m_pixelsPerUnit; }
    /// In canvas units.
    Vec2 Size() const { return m_rect.Size() / m_pixelsPerUnit; }

    Rect OuterUv() const;
    /// Without the border.
    Rect InnerUv() const;

private:
    std::string m_name, m_atlas;
    Rect m_rect;
    Vec2 m_textureSize{1};
    Vec4 m_border{0};
    Vec4 m_padding{0};
    float m_pixelsPerUnit = 1;
    bool m_opaqueCentre = false;
    mutable std::shared_ptr<Texture> m_texture;
    mutable bool m_requested = false;
};
