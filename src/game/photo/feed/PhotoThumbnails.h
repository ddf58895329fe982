#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/async/Task.h"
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
/// are kept until the feed is left, so that scrolling back finds them made. A picture is made on another thread from
/// a copy of the photo, a few at a time, so that a scroll over many new cells keeps its frames.
class PhotoThumbnails {
public:
    /// Pictures that are made at once; a cell that asks for another meanwhile asks again in a later frame.
    static constexpr int MOST_MADE_AT_ONCE = 2;

    /// Starts making the photo's picture in that look, unless it is made or being made. False when it cannot start
    /// now: too many are being made, or a sprite of the look has no pixels yet.
    bool Make(int photoID, const Texture& photo, const PhotoCellLook& look, float pixelsPerUnit);
    bool IsMaking(int photoID, const PhotoCellLook& look, float pixelsPerUnit) const;
    /// The picture made for this photo, look and density, or null.
    std::shared_ptr<Texture> Find(int photoID, const PhotoCellLook& look, float pixelsPerUnit) const;
    std::size_t Count() const { return m_made->pictures.size(); }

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
    using PictureKey = std::pair<int, LookKey>;
    struct Cutout {
        Image backdrop, mask;
    };
    /// What the threads that make pictures hand back to, for as long as it exists.
    struct Made {
        std::map<PictureKey, std::shared_ptr<Texture>> pictures;
        std::set<PictureKey> making;
    };

    static LookKey KeyOf(const PhotoCellLook& look, float pixelsPerUnit);
    static Task<> MakeAside(std::weak_ptr<Made> made, PictureKey key, Image photo, std::shared_ptr<const Cutout> cutout,
                            PhotoCellLook look, float pixelsPerUnit);

    std::map<LookKey, std::shared_ptr<const Cutout>> m_cutouts;
    std::shared_ptr<Made> m_made = std::make_shared<Made>();
};
