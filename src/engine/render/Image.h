#pragma once

#include "engine/render/Pixels.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The value is the number of bytes in a pixel.
enum class PixelFormat { R8 = 1, Rgb8 = 3, Rgba8 = 4 };

/// Pixels in main memory. Rows are tightly packed and run from the bottom up, as texture coordinates do; encoding and
/// decoding turn them the way that files expect.
class Image {
public:
    Image() = default;
    /// Every byte starts as zero.
    Image(int width, int height, PixelFormat format = PixelFormat::Rgba8);
    Image(int width, int height, Colour32 fill);

    /// Reads a PNG or JPEG file's bytes; none if they are not one.
    static std::optional<Image> Decode(std::string_view bytes, PixelFormat format = PixelFormat::Rgba8);
    /// Reads only the header.
    static std::optional<PixelSize> Measure(std::string_view bytes);
    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 90) const;

    int Width() const { return m_size.width; }
    int Height() const { return m_size.height; }
    PixelSize Size() const { return m_size; }
    PixelFormat Format() const { return m_format; }
    bool IsEmpty() const { return m_bytes.empty(); }

    std::span<std::uint8_t> Bytes() { return m_bytes; }
    std::span<const std::uint8_t> Bytes() const { return m_bytes; }
    std::span<std::uint8_t> Row(int y);
    std::span<const std::uint8_t> Row(int y) const;

    /// A single channel reads as opaque grey and is written from red.
    Colour32 Pixel(int x, int y) const;
    void SetPixel(int x, int y, Colour32 colour);

    /// Both throw when the rectangle leaves the image.
    void Paste(const Image& source, int x, int y);
    Image Cropped(const PixelRect& rect) const;

    Image Converted(PixelFormat format) const;
    Image FlippedVertically() const;
    /// Half the size, rounded down but at least one pixel, each pixel the mean of the two by two it stands for (of the
    /// one or two at an odd last column or row), as a texture's next smaller level.
    Image Halved() const;

    bool operator==(const Image&) const = default;

private:
    std::size_t Offset(int x, int y) const;
    int Channels() const { return static_cast<int>(m_format); }

    PixelSize m_size;
    PixelFormat m_format = PixelFormat::Rgba8;
    std::vector<std::uint8_t> m_bytes;
};
