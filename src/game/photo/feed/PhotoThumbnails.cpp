/*
 * Composes each feed cell's picture on the CPU and caches it by photo and look. Make cuts out the
 * backdrop and the photo's mask once per look key, stores them in m_cutouts, and hands them to
 * MakeAside, which bakes on a worker and puts the texture in m_made, where Find looks it up.
 * SlicedSprite samples the frame and mask sprites, and colours are blended with alpha multiplied
 * in and stored straight. Sizes come from PixelsFor, so backdrop, mask and picture agree pixel for
 * pixel. The baking task holds m_made only weakly, so a bake can outlast the PhotoThumbnails
 * object.
 */
#include "game/photo/feed/PhotoThumbnails.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/canvas/Sprite.h"
#include "engine/render/Texture.h"
#include "lib/ui/widgets/images/ASlicedImage.h"

namespace {

/// Samples per pixel along each axis where a sprite's edge is cut out.
constexpr int SUBSAMPLES = 3;

/// A colour with its alpha multiplied in, which is what averages and layers add up in.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;

    static Premultiplied Of(Colour colour) {
        return {colour.r * colour.a, colour.g * colour.a, colour.b * colour.a, colour.a};
    }
    // Adds what this layer lets through: at alpha 0.25, three quarters of the layer below, its
    // alpha included, remains.
    Premultiplied Over(const Premultiplied& below) const {
        const float rest = 1 - a;
        return {r + below.r * rest, g + below.g * rest, b + below.b * rest, a + below.a * rest};
    }
    Colour32 ToStraight() const {
        // A fully clear pixel has no colour to recover, and dividing by its alpha would divide by
        // zero.
        if (a <= 0) return {0, 0, 0, 0};
        return Colour32::From({r / a, g / a, b / a, a});
    }
};

/// A sprite's texels, read bilinearly over its slices as a sliced image lays them over a rectangle.
class SlicedSprite {
public:
    // Keeps a reference to the atlas, so the image must outlive this object.
    SlicedSprite(const Sprite& sprite, const Image& atlas, const Rect& rect)
        : m_atlas(atlas), m_slices(rect, sprite.Border() / sprite.PixelsPerUnit(), sprite), m_rect(rect) {}

    /// Clear outside the rectangle.
    Premultiplied At(Vec2 point) const {
        if (!m_rect.Contains(point)) return {};
        const Vec2 uv = m_slices.UvAt(point);
        // Texel centres lie at half positions, hence the half subtracted: u = 0.5 on an atlas 4
        // wide gives 1.5, midway between texels 1 and 2.
        return Bilinear(uv.x * static_cast<float>(m_atlas.Width()) - 0.5f,
                        uv.y * static_cast<float>(m_atlas.Height()) - 0.5f);
    }

    /// The average over a pixel, `size` wide, whose lower left corner is at `corner`.
    Premultiplied Over(Vec2 corner, float size) const {
        Premultiplied sum;
        for (int i = 0; i < SUBSAMPLES; ++i) {
            for (int j = 0; j < SUBSAMPLES; ++j) {
                // Samples sit at the centres of a 3 by 3 grid, at 1/6, 1/2 and 5/6 of the pixel.
                // Those beyond the rectangle count as clear, which softens an edge that crosses
                // the pixel.
                const Premultiplied sample =
                    At(corner + Vec2(static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f) *
                                    (size / static_cast<float>(SUBSAMPLES)));
                sum = {sum.r + sample.r, sum.g + sample.g, sum.b + sample.b, sum.a + sample.a};
            }
        }
        constexpr float share = 1.0f / (SUBSAMPLES * SUBSAMPLES);
        return {sum.r * share, sum.g * share, sum.b * share, sum.a * share};
    }

private:
    Premultiplied Texel(int x, int y) const {
        x = std::clamp(x, 0, m_atlas.Width() - 1);
        y = std::clamp(y, 0, m_atlas.Height() - 1);
        return Premultiplied::Of(m_atlas.Pixel(x, y).ToColour());
    }

    Premultiplied Bilinear(float x, float y) const {
        // floor, unlike a cast, rounds down below zero too: x = -0.25 gives texel -1, which Texel
        // clamps to 0, with weight 0.75 towards texel 0.
        const float fx = std::floor(x), fy = std::floor(y);
        const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
        const float tx = x - fx, ty = y - fy;
        const auto mix = [](const Premultiplied& a, const Premultiplied& b, float t) {
            return Premultiplied{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                                 a.a + (b.a - a.a) * t};
        };
        return mix(mix(Texel(x0, y0), Texel(x0 + 1, y0), tx), mix(Texel(x0, y0 + 1), Texel(x0 + 1, y0 + 1), tx), ty);
    }

    const Image& m_atlas;
    Ombrel::UI::NineSlice m_slices;
    Rect m_rect;
};

const Image* AtlasOf(const Sprite& sprite) {
    const auto& texture = sprite.GetTexture();
    if (!texture) return nullptr;
    const Image& pixels = texture->Pixels();
    return pixels.IsEmpty() ? nullptr : &pixels;
}

/// The lower left corner of the picture's pixel (x, y), in the cell's units.
Vec2 Corner(const PhotoCellLook& look, float pixelsPerUnit, int x, int y) {
    return look.Bounds().Min() + Vec2(static_cast<float>(x), static_cast<float>(y)) / pixelsPerUnit;
}

/// For each pixel along one axis of the picture's rectangle, the photo's pixels that it covers, at least one.
std::vector<std::pair<int, int>> Spans(float from, float to, int pixels, int photoPixels) {
    // The photo's edges lie at `from` and `to`, which must differ. With 8 photo pixels between 2
    // and 6, each picture pixel covers 2: pixel 2 gets {0, 2} and pixel 5 gets {6, 8}.
    std::vector<std::pair<int, int>> spans(static_cast<std::size_t>(pixels));
    const float perPixel = static_cast<float>(photoPixels) / (to - from);
    for (int i = 0; i < pixels; ++i) {
        const float low = (static_cast<float>(i) - from) * perPixel;
        const float high = low + perPixel;
        int first = std::clamp(static_cast<int>(std::floor(low + 0.5f)), 0, photoPixels - 1);
        // The lower limit of first + 1 keeps a span from being empty when the photo is enlarged,
        // and capping `first` at the last pixel keeps that limit within the upper one. Pixels
        // outside the rectangle get an edge pixel of the photo, and the mask decides whether it
        // shows.
        int end = std::clamp(static_cast<int>(std::floor(high + 0.5f)), first + 1, photoPixels);
        spans[static_cast<std::size_t>(i)] = {first, end};
    }
    return spans;
}

}  // namespace

Rect PhotoCellLook::Bounds() const {
    Rect shadow = frame;
    shadow.x += shadowOffset.x;
    shadow.y += shadowOffset.y;
    // A clear shadow adds no room. Otherwise a 100 by 100 frame with a shadow offset of (2, -4)
    // needs 102 by 104.
    return shadowColour.a > 0 ? frame.Union(shadow) : frame;
}

PixelSize PhotoThumbnails::PixelsFor(const PhotoCellLook& look, float pixelsPerUnit) {
    const Rect bounds = look.Bounds();
    // The 0.01 absorbs float error, so 100.005 stays 100 pixels while 100.3 still becomes 101. At
    // least one pixel remains for an empty look.
    return {std::max(1, static_cast<int>(std::ceil(bounds.width * pixelsPerUnit - 0.01f))),
            std::max(1, static_cast<int>(std::ceil(bounds.height * pixelsPerUnit - 0.01f)))};
}

std::optional<Image> PhotoThumbnails::Backdrop(const PhotoCellLook& look, float pixelsPerUnit) {
    const Image* atlas = look.frameSprite ? AtlasOf(*look.frameSprite) : nullptr;
    if (!atlas) return std::nullopt;
    const SlicedSprite frame(*look.frameSprite, *atlas, look.frame);
    Rect shadowRect = look.frame;
    shadowRect.x += look.shadowOffset.x;
    shadowRect.y += look.shadowOffset.y;
    const SlicedSprite shadow(*look.frameSprite, *atlas, shadowRect);
    const Premultiplied frameTint = Premultiplied::Of(look.frameColour);
    const Premultiplied shadowTint = Premultiplied::Of(look.shadowColour);
    const auto tinted = [](const Premultiplied& texel, const Premultiplied& tint) {
        return Premultiplied{texel.r * tint.r, texel.g * tint.g, texel.b * tint.b, texel.a * tint.a};
    };

    const PixelSize size = PixelsFor(look, pixelsPerUnit);
    Image backdrop(size.width, size.height, PixelFormat::Rgba8);
    const float pixel = 1 / pixelsPerUnit;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Vec2 corner = Corner(look, pixelsPerUnit, x, y);
            Premultiplied colour;
            if (look.shadowColour.a > 0) colour = tinted(shadow.Over(corner, pixel), shadowTint);
            colour = tinted(frame.Over(corner, pixel), frameTint).Over(colour);
            backdrop.SetPixel(x, y, colour.ToStraight());
        }
    }
    return backdrop;
}

std::optional<Image> PhotoThumbnails::PictureMask(const PhotoCellLook& look, float pixelsPerUnit) {
    const PixelSize size = PixelsFor(look, pixelsPerUnit);
    Image mask(size.width, size.height, PixelFormat::R8);
    const float pixel = 1 / pixelsPerUnit;
    if (!look.pictureMask) {
        // Cut to the rectangle alone.
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const Vec2 corner = Corner(look, pixelsPerUnit, x, y);
                // The share of the pixel inside the rectangle becomes the mask value, so an edge
                // through the middle of a pixel gives 0.5.
                const Rect area = Rect{corner.x, corner.y, pixel, pixel}.Intersection(look.picture);
                const float share = area.IsEmpty() ? 0 : area.width * area.height / (pixel * pixel);
                mask.SetPixel(x, y, Colour32::From({share, 0, 0, 1}));
            }
        }
        return mask;
    }
    const Image* atlas = AtlasOf(*look.pictureMask);
    if (!atlas) return std::nullopt;
    const SlicedSprite cut(*look.pictureMask, *atlas, look.picture);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            // Only the sprite's alpha counts; its colours are ignored.
            mask.SetPixel(x, y, Colour32::From({cut.Over(Corner(look, pixelsPerUnit, x, y), pixel).a, 0, 0, 1}));
        }
    }
    return mask;
}

Image PhotoThumbnails::Bake(const Image& photo, const Image& backdrop, const Image& mask, const PhotoCellLook& look,
                            float pixelsPerUnit) {
    // Starts from a copy of the backdrop, which all photos of a look share. Backdrop and mask must
    // come from the same look and density, as their rows are walked together with the picture's.
    Image picture = backdrop;
    if (photo.IsEmpty()) return picture;
    const PixelSize size = picture.Size();
    // The loops below read 3 bytes per photo pixel, so other formats are converted first.
    const Image source = photo.Format() == PixelFormat::Rgb8 ? photo : photo.Converted(PixelFormat::Rgb8);

    // The photo is stretched over its rectangle, and each pixel of the picture averages the photo's pixels below it.
    const Vec2 from = (look.picture.Min() - look.Bounds().Min()) * pixelsPerUnit;
    const Vec2 to = (look.picture.Max() - look.Bounds().Min()) * pixelsPerUnit;
    const auto columns = Spans(from.x, to.x, size.width, source.Width());
    const auto rows = Spans(from.y, to.y, size.height, source.Height());

    for (int y = 0; y < size.height; ++y) {
        const auto [rowStart, rowEnd] = rows[static_cast<std::size_t>(y)];
        const auto maskRow = mask.Row(y);
        auto out = picture.Row(y);
        for (int x = 0; x < size.width; ++x) {
            const float shows = maskRow[static_cast<std::size_t>(x)] / 255.0f;
            // Fully masked pixels keep the backdrop and skip the averaging.
            if (shows <= 0) continue;
            const auto [columnStart, columnEnd] = columns[static_cast<std::size_t>(x)];
            unsigned sum[3] = {0, 0, 0};
            for (int sy = rowStart; sy < rowEnd; ++sy) {
                const auto row = source.Row(sy);
                for (int sx = columnStart; sx < columnEnd; ++sx) {
                    for (int c = 0; c < 3; ++c) sum[c] += row[static_cast<std::size_t>(sx * 3 + c)];
                }
            }
            const auto count = static_cast<float>((rowEnd - rowStart) * (columnEnd - columnStart));
            // The mask value serves as the photo's alpha, so at 0.5 a cut corner blends the photo
            // evenly with an opaque frame below.
            const Premultiplied photoColour =
                Premultiplied::Of({sum[0] / count / 255.0f, sum[1] / count / 255.0f, sum[2] / count / 255.0f, shows});
            std::uint8_t* pixel = &out[static_cast<std::size_t>(x * 4)];
            const Premultiplied below = Premultiplied::Of(Colour32{pixel[0], pixel[1], pixel[2], pixel[3]}.ToColour());
            const Colour32 result = photoColour.Over(below).ToStraight();
            pixel[0] = result.r;
            pixel[1] = result.g;
            pixel[2] = result.b;
            pixel[3] = result.a;
        }
    }
    return picture;
}

PhotoThumbnails::LookKey PhotoThumbnails::KeyOf(const PhotoCellLook& look, float pixelsPerUnit) {
    const PixelSize size = PixelsFor(look, pixelsPerUnit);
    return {look.frameSprite.get(), look.pictureMask.get(), size.width, size.height};
}

std::shared_ptr<Texture> PhotoThumbnails::Find(int photoID, const PhotoCellLook& look, float pixelsPerUnit) const {
    const auto found = m_made->pictures.find({photoID, KeyOf(look, pixelsPerUnit)});
    return found == m_made->pictures.end() ? nullptr : found->second;
}

bool PhotoThumbnails::IsMaking(int photoID, const PhotoCellLook& look, float pixelsPerUnit) const {
    return m_made->making.contains({photoID, KeyOf(look, pixelsPerUnit)});
}

bool PhotoThumbnails::Make(int photoID, const Texture& photo, const PhotoCellLook& look, float pixelsPerUnit) {
    const PictureKey key{photoID, KeyOf(look, pixelsPerUnit)};
    // Checked before the limit, so a picture already on its way reports true even when no slot is
    // free.
    if (m_made->pictures.contains(key) || m_made->making.contains(key)) return true;
    if (std::ssize(m_made->making) >= MOST_MADE_AT_ONCE) return false;

    auto cutout = m_cutouts.find(key.second);
    if (cutout == m_cutouts.end()) {
        auto backdrop = Backdrop(look, pixelsPerUnit);
        // The mask is tried only once the backdrop exists, so a missing mask covers both failures.
        // Nothing is cached then, and the next call tries again.
        auto mask = backdrop ? PictureMask(look, pixelsPerUnit) : std::nullopt;
        if (!mask) return false;
        cutout =
            m_cutouts
                .emplace(key.second, std::make_shared<const Cutout>(Cutout{std::move(*backdrop), std::move(*mask)}))
                .first;
    }
    // Takes a slot under MOST_MADE_AT_ONCE until MakeAside erases the key. It is marked before the
    // call so that the erase finds it.
    m_made->making.insert(key);
    // ReadPixels runs here, before the task is entered, so the worker reads the copied image and
    // not the texture.
    MakeAside(m_made, key, photo.ReadPixels(), cutout->second, look, pixelsPerUnit);
    return true;
}

Task<> PhotoThumbnails::MakeAside(std::weak_ptr<Made> made, PictureKey key, Image photo,
                                  std::shared_ptr<const Cutout> cutout, PhotoCellLook look, float pixelsPerUnit) {
    // The lambda captures by reference, which holds because the parameters were taken by value and
    // live in the coroutine's frame until it finishes.
    Image picture =
        co_await RunOnWorker([&] { return Bake(photo, cutout->backdrop, cutout->mask, look, pixelsPerUnit); });
    // Pictures of a visit that is over are not wanted.
    const auto pictures = made.lock();
    if (!pictures) co_return;
    pictures->making.erase(key);
    pictures->pictures[key] = std::make_shared<Texture>(std::move(picture));
}
