/*
 * Paints the news pictures pixel by pixel and packs them as PNG bytes in memory. NewsPage layers
 * shapes over a background: each shape helper turns a distance into a coverage from 0 to 1, and
 * Mix blends the shape's colour in by that much, so later layers cover earlier ones. EncodePng
 * then frames the rows, and Zlib and PutChunk wrap them in the checksums a PNG reader expects.
 * Nothing is kept between calls, so each call draws its page anew.
 */
#include "server/live/Pictures.h"

#include "engine/base/Crypto.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Server::Pictures {

namespace {

// PNG and zlib put the most significant byte first: a width of 640 is written as 00 00 02 80.
void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// The length counts the data alone, but the checksum covers the type and the data together.
void PutChunk(std::string& out, std::string_view type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    out += typed;
    PutBigEndian(out, Crypto::Crc32(typed));
}

// Both sums are reduced at each byte, so they stay below 65521 and cannot overflow. Empty data
// gives 1.
std::uint32_t Adler32(const std::string& data) {
    std::uint32_t a = 1, b = 0;
    for (const char c : data) {
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Stored blocks need no compressor; the pictures only cross this machine's loopback.
std::string Zlib(const std::string& data) {
    std::string out = {'\x78', '\x01'};
    constexpr std::size_t MaxBlock = 65535;
    // The test for zero lets empty data still produce one final block, which the format requires.
    // A 640 by 320 picture has 614,720 bytes of rows and takes ten blocks, the last of 24,905.
    for (std::size_t at = 0; at == 0 || at < data.size(); at += MaxBlock) {
        const std::size_t length = std::min(MaxBlock, data.size() - at);
        // The lowest bit marks the last block; the two type bits above it stay zero for "stored".
        out.push_back(at + length >= data.size() ? '\x01' : '\x00');
        out.push_back(static_cast<char>(length & 0xFF));
        out.push_back(static_cast<char>(length >> 8));
        // The length is repeated with its bits inverted, which a decoder checks before it copies
        // the block.
        out.push_back(static_cast<char>(~length & 0xFF));
        out.push_back(static_cast<char>((~length >> 8) & 0xFF));
        out.append(data, at, length);
        if (data.empty()) break;
    }
    PutBigEndian(out, Adler32(data));
    return out;
}

struct Rgb {
    float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Page {
    Rgb top, bottom, cat, accent;
};

// Warm evening, fresh morning, deep night: the three moods of the news.
constexpr std::array Pages = {
    Page{{0.99f, 0.80f, 0.62f}, {0.93f, 0.52f, 0.47f}, {0.36f, 0.24f, 0.22f}, {1.00f, 0.93f, 0.60f}},
    Page{{0.70f, 0.89f, 0.86f}, {0.40f, 0.69f, 0.78f}, {0.22f, 0.29f, 0.36f}, {1.00f, 0.98f, 0.90f}},
    Page{{0.45f, 0.38f, 0.66f}, {0.18f, 0.16f, 0.36f}, {0.08f, 0.07f, 0.14f}, {0.98f, 0.86f, 0.45f}},
};

// Soft edges: 1 inside, 0 outside, over about a pixel and a half.
float Inside(float distance) {
    // The distance is negative inside a shape. On the edge the result is 0.5, reaching 1 at 0.75
    // inside and 0 at 0.75 outside.
    return std::clamp(0.5f - distance / 1.5f, 0.0f, 1.0f);
}

float Circle(float x, float y, float cx, float cy, float radius) {
    return Inside(std::hypot(x - cx, y - cy) - radius);
}

float Ellipse(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    // The scaled distance is a ratio, so the smaller radius turns it back into roughly pixels,
    // exact along the shorter axis.
    return Inside((std::sqrt(dx * dx + dy * dy) - 1.0f) * std::min(rx, ry));
}

// A triangle pointing up, for an ear.
float Ear(float x, float y, float tipX, float tipY, float halfWidth, float height) {
    // Only the slanted sides are softened; the tip's row and the base are cut off sharply.
    if (y < tipY || y > tipY + height) return 0;
    const float half = halfWidth * (y - tipY) / height;
    return Inside(std::abs(x - tipX) - half);
}

}  // namespace

// The caller must supply width * height * 3 bytes, as the size is not checked here.
std::string EncodePng(int width, int height, const std::string& rgb) {
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    // Eight bits a channel, colour type 2 for plain RGB, then the standard compression and
    // filtering, and no interlacing.
    header += std::string{'\x08', '\x02', '\x00', '\x00', '\x00'};

    std::string rows;
    rows.reserve(static_cast<std::size_t>(height) * (width * 3 + 1));
    for (int y = 0; y < height; ++y) {
        // Every row starts with its filter number; 0 means the bytes are stored unchanged.
        rows.push_back('\0');
        rows.append(rgb, static_cast<std::size_t>(y) * width * 3, static_cast<std::size_t>(width) * 3);
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", Zlib(rows));
    PutChunk(png, "IEND", "");
    return png;
}

std::string NewsPage(int page) {
    if (page < 1 || page > NewsPages) return {};
    const Page& look = Pages[page - 1];
    std::string rgb(static_cast<std::size_t>(Width) * Height * 3, '\0');
    // A cat sitting on a hill under a round light, placed a little differently on each page.
    const float catX = Width * (0.30f + 0.20f * static_cast<float>(page - 1));
    // The light moves against the cat: on page 1 the cat is at 192 and the light at 486, on page 3
    // at 448 and 282.
    const float lightX = Width - catX * 0.8f, lightY = Height * 0.30f;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            Rgb colour = Mix(look.top, look.bottom, fy / Height);
            colour = Mix(colour, look.accent, Circle(fx, fy, lightX, lightY, 46) * 0.95f);
            colour = Mix(colour, look.accent, Circle(fx, fy, lightX, lightY, 70) * 0.25f);
            const float hill = Height * 0.80f + 18.0f * std::sin(fx / 90.0f + static_cast<float>(page));
            // Rows count downwards, so the distance turns negative below the hill's line and the
            // ground fills from there.
            colour = Mix(colour, Mix(look.bottom, look.cat, 0.55f), Inside(hill - fy));
            // Taking the largest coverage joins the parts into one silhouette, so overlapping soft
            // edges are not blended twice.
            float cat = std::max(
                {Ellipse(fx, fy, catX, Height * 0.66f, 58, 64), Circle(fx, fy, catX, Height * 0.42f, 40),
                 Ear(fx, fy, catX - 26, Height * 0.27f, 16, 30), Ear(fx, fy, catX + 26, Height * 0.27f, 16, 30)});
            // The tail curls up beside the body.
            const float tail = std::hypot(fx - (catX + 70), fy - Height * 0.70f);
            // The tail is a ring of radius 34 and half thickness 7, with its upper left quarter
            // left out.
            cat =
                std::max(cat, Inside(std::abs(tail - 34) - 7) * (fx > catX + 70 || fy > Height * 0.70f ? 1.0f : 0.0f));
            colour = Mix(colour, look.cat, cat);
            const float eyes = std::max(Ellipse(fx, fy, catX - 15, Height * 0.41f, 6, 9),
                                        Ellipse(fx, fy, catX + 15, Height * 0.41f, 6, 9));
            colour = Mix(colour, look.accent, eyes);
            const std::size_t at = (static_cast<std::size_t>(y) * Width + x) * 3;
            rgb[at] = static_cast<char>(std::lround(colour.r * 255));
            rgb[at + 1] = static_cast<char>(std::lround(colour.g * 255));
            rgb[at + 2] = static_cast<char>(std::lround(colour.b * 255));
        }
    }
    return EncodePng(Width, Height, rgb);
}

}  // namespace Server::Pictures
