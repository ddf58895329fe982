#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "engine/base/Maths.h"
#include "engine/render/Image.h"

class Sprite;
class Texture;

/// How a cell of the feed frames its photo, in the cell's own units: a sprite sliced over the frame, its shadow behind
/// it, and the photo stretched over the picture's rectangle and cut to a sprite sliced over that.
struct PhotoCellLook {
    std::shared_ptr<Sprite> frameSprite;
    Rect frame;
    Colour frameColour = Colour::White();
    Colour shadowColour = Colour::Clear();
    Vec2 shadowOffset{0};
    std::shared_ptr<Sprite> pictureMask;
    Rect picture;

    /// The frame and its shadow: what a picture of the cell covers.
    Rect Bounds() const;
};

/// Draws the cells of the feed once each, at the size and pixel density they are shown at, into one picture: the
/// shadow, the frame and the photo with its corners cut. A cell then draws one plain image however often it is drawn,
/// where the look itself would cost a copy of the frame for the shadow, the frame, and the whole photo through a soft
/// mask, each frame. What a look costs to cut out is worked out once for all the photos that wear it, and the pictures
/// are kept until the feed is left, so that scrolling back finds them made.
class PhotoThumbnails {
public:
    /// The photo's picture in that look, made now if need be. Null while a sprite of the look has no pixels yet.
    std::shared_ptr<Texture> Get(int photoID, const Texture& photo, const PhotoCellLook& look, float pixelsPerUnit);
    /// The picture made before for this photo, look and density, or null.
    std::shared_ptr<Texture> Find(int photoID, const PhotoCellLook& look, float pixelsPerUnit) const;
    std::size_t Count() const { return m_pictures.size(); }

    /// The cell's picture, `PixelsFor(look, pixelsPerUnit)` in size, with straight alpha.
    static Image Bake(const Image& photo, const Image& backdrop, const Image& mask, const PhotoCellLook& look,
                      float pixelsPerUnit);
    static PixelSize PixelsFor(const PhotoCellLook& look, float pixelsPerUnit);
    /// The shadow and the frame, which every photo of the look shares; none while a sprite has no pixels.
    static std::optional<Image> Backdrop(const PhotoCellLook& look, float pixelsPerUnit);
    /// How much of the photo shows at each pixel, in red.
    static std::optional<Image> PictureMask(const PhotoCellLook& look, float pixelsPerUnit);

private:
    /// The frame's sprite, its size and density: what two cells must share to share a picture.
    using LookKey = std::tuple<const Sprite*, const Sprite*, int, int>;
    struct Cutout {
        Image backdrop, mask;
    };

    static LookKey KeyOf(const PhotoCellLook& look, float pixelsPerUnit);

    std::map<LookKey, Cutout> m_cutouts;
    std::map<std::pair<int, LookKey>, std::shared_ptr<Texture>> m_pictures;
};
