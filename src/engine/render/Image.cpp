/*
 * Stores pixels as one packed byte array with the bottom row first, and converts to and from files
 * that start at the top. Offset is the single place that maps a pixel to its byte, and rows,
 * pixels, crops and pastes all build on it. Decoding measures the header first, so that an
 * oversized picture is refused before its pixels are unpacked. Operations that yield another image
 * leave this one unchanged.
 */
#include "engine/render/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

namespace {

/// A few bytes of header may claim any size, and some pictures come from the network.
constexpr int LargestSide = 8192;

// The writer may hand over a file in several pieces, so each is appended to the string behind the
// untyped pointer.
void AppendTo(void* file, void* data, int size) {
    static_cast<std::string*>(file)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// stb_image can recognise further formats by itself; this check keeps decoding to these two.
bool IsPngOrJpeg(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8");
}

}  // namespace

Image::Image(int width, int height, PixelFormat format) : m_size{width, height}, m_format(format) {
    // Must come before the resize, where a negative side would turn into a huge unsigned size.
    if (width < 0 || height < 0) {
        throw std::invalid_argument("An image cannot have a negative size");
    }
    // The offset of the row after the last is the total size: 4 by 3 pixels of four bytes give 3 *
    // 4 * 4 = 48.
    m_bytes.resize(Offset(0, height));
}

Image::Image(int width, int height, Colour32 fill) : Image(width, height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            SetPixel(x, y, fill);
        }
    }
}

std::optional<PixelSize> Image::Measure(std::string_view bytes) {
    // stb takes the length as an int, so longer input is refused before the casts here and in
    // Decode.
    if (!IsPngOrJpeg(bytes) || bytes.size() > std::numeric_limits<int>::max()) return std::nullopt;
    PixelSize size;
    const bool known = stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &size.width, &size.height, nullptr);
    return known && std::max(size.width, size.height) <= LargestSide ? std::optional(size) : std::nullopt;
}

std::optional<Image> Image::Decode(std::string_view bytes, PixelFormat format) {
    // Applies the format, length and side limits at once; Decode relies on it for the cast of the
    // length below.
    if (!Measure(bytes)) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asks stb for as many channels as the format has bytes, whatever the file holds. The deleter
    // frees the buffer on every way out, also when creating the image throws.
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, static_cast<int>(format)), &stbi_image_free);
    if (!pixels) {
        return std::nullopt;
    }
    Image image(width, height, format);
    for (int y = 0; y < height; ++y) {
        const auto row = image.Row(y);
        // The file's first row is the top one: with a height of 3, row 0 here comes from row 2
        // there.
        std::copy_n(pixels.get() + image.Offset(0, height - 1 - y), row.size(), row.begin());
    }
    return image;
}

std::string Image::EncodePng() const {
    std::string file;
    const Image topDown = FlippedVertically();
    // An empty image has no valid file and ends in the same exception as a failed write. The final
    // 0 is the stride, which stb takes to mean tightly packed rows.
    if (IsEmpty() ||
        !stbi_write_png_to_func(AppendTo, &file, Width(), Height(), Channels(), topDown.m_bytes.data(), 0)) {
        throw std::runtime_error("The image could not be encoded as PNG");
    }
    return file;
}

std::string Image::EncodeJpeg(int quality) const {
    std::string file;
    const Image topDown = FlippedVertically();
    if (IsEmpty() ||
        !stbi_write_jpg_to_func(AppendTo, &file, Width(), Height(), Channels(), topDown.m_bytes.data(), quality)) {
        throw std::runtime_error("The image could not be encoded as JPEG");
    }
    return file;
}

// A view into the image's own bytes, not a copy. The row must exist, from 0 to the height less
// one.
std::span<std::uint8_t> Image::Row(int y) {
    return Bytes().subspan(Offset(0, y), Offset(0, 1));
}

std::span<const std::uint8_t> Image::Row(int y) const {
    return Bytes().subspan(Offset(0, y), Offset(0, 1));
}

Colour32 Image::Pixel(int x, int y) const {
    // Needs x below the width, because x equal to the width is the first pixel of the next row.
    const std::uint8_t* pixel = &m_bytes.at(Offset(x, y));
    if (m_format == PixelFormat::R8) {
        return {pixel[0], pixel[0], pixel[0], 255};
    }
    return {pixel[0], pixel[1], pixel[2], m_format == PixelFormat::Rgba8 ? pixel[3] : std::uint8_t{255}};
}

void Image::SetPixel(int x, int y, Colour32 colour) {
    const std::uint8_t channels[] = {colour.r, colour.g, colour.b, colour.a};
    // Copies as many leading channels as the format holds: red alone for R8, and no alpha for
    // Rgb8.
    std::copy_n(channels, Channels(), &m_bytes.at(Offset(x, y)));
}

void Image::Paste(const Image& source, int x, int y) {
    if (source.m_format != m_format) {
        // Recurses just once, as the converted copy has this image's format.
        Paste(source.Converted(m_format), x, y);
        return;
    }
    // Checked before the first row is copied, so a paste that does not fit changes nothing.
    if (!PixelRect{x, y, source.Width(), source.Height()}.FitsIn(m_size)) {
        throw std::out_of_range("The pasted pixels leave the image");
    }
    for (int row = 0; row < source.Height(); ++row) {
        std::ranges::copy(source.Row(row), m_bytes.data() + Offset(x, y + row));
    }
}

Image Image::Cropped(const PixelRect& rect) const {
    if (!rect.FitsIn(m_size)) {
        throw std::out_of_range("The crop leaves the image");
    }
    Image result(rect.width, rect.height, m_format);
    for (int y = 0; y < rect.height; ++y) {
        const auto row = result.Row(y);
        std::copy_n(m_bytes.data() + Offset(rect.x, rect.y + y), row.size(), row.begin());
    }
    return result;
}

Image Image::Halved() const {
    Image result(std::max(Width() / 2, 1), std::max(Height() / 2, 1), m_format);
    const int channels = Channels();
    for (int y = 0; y < result.Height(); ++y) {
        // The clamp matters for a side of 1, where both samples fall on the same row or column.
        const int y0 = std::min(2 * y, Height() - 1), y1 = std::min(2 * y + 1, Height() - 1);
        const auto below = Row(y0), above = Row(y1);
        const auto out = result.Row(y);
        for (int x = 0; x < result.Width(); ++x) {
            const int x0 = std::min(2 * x, Width() - 1) * channels, x1 = std::min(2 * x + 1, Width() - 1) * channels;
            for (int c = 0; c < channels; ++c) {
                const int sum = below[x0 + c] + below[x1 + c] + above[x0 + c] + above[x1 + c];
                // Adding 2 rounds to the nearest: 10, 11, 11 and 11 sum to 43 and give 11, where
                // plain division would give 10.
                out[x * channels + c] = static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
    return result;
}

// Goes through Colour32 pixel by pixel, so R8 spreads to grey, a missing alpha becomes 255, and a
// change to R8 keeps red rather than a brightness.
Image Image::Converted(PixelFormat format) const {
    if (format == m_format) {
        return *this;
    }
    Image result(Width(), Height(), format);
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            result.SetPixel(x, y, Pixel(x, y));
        }
    }
    return result;
}

Image Image::FlippedVertically() const {
    Image result(Width(), Height(), m_format);
    for (int y = 0; y < Height(); ++y) {
        std::ranges::copy(Row(y), result.Row(Height() - 1 - y).begin());
    }
    return result;
}

std::size_t Image::Offset(int x, int y) const {
    // Widened before multiplying, so that the product is not limited to the range of int.
    const auto pixels = static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x);
    return pixels * static_cast<std::size_t>(Channels());
}
