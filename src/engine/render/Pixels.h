/*
 * Integer sizes and rectangles and a four-byte colour, all plain values compared member by member.
 * A rectangle runs from x up to but not including x + width, and likewise upwards, so neighbours
 * can touch without sharing a pixel. RenderTarget keeps its list of drawn areas short with the
 * containment and joining defined here.
 */
#pragma once

#include "engine/base/Maths.h"

#include <algorithm>
#include <cstdint>

/// A width and a height in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;

    float Aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
    Vec2 ToVec2() const { return {width, height}; }
    bool operator==(const PixelSize&) const = default;
};

/// A rectangle of whole pixels, counted from the bottom left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool FitsIn(PixelSize size) const {
        // Subtracting x from the size, once x is known not to be negative, avoids the overflow
        // that x + width could cause with a very large x.
        return x >= 0 && y >= 0 && width >= 0 && height >= 0 && width <= size.width - x && height <= size.height - y;
    }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    bool Contains(const PixelRect& other) const {
        return other.x >= x && other.y >= y && other.x + other.width <= x + width &&
               other.y + other.height <= y + height;
    }
    /// The smallest rectangle that holds both.
    PixelRect Joined(const PixelRect& other) const {
        // An empty rectangle still counts by its corner. Joining {0, 0, 2, 2} with {5, 1, 1, 4}
        // gives {0, 0, 6, 5}.
        const int left = std::min(x, other.x), bottom = std::min(y, other.y);
        return {left, bottom, std::max(x + width, other.x + other.width) - left,
                std::max(y + height, other.y + other.height) - bottom};
    }
    bool operator==(const PixelRect&) const = default;
};

/// A colour in four bytes, as images and vertices store it.
struct Colour32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static Colour32 From(const Colour& colour) {
        const auto toByte = [](float value) {
            // Adding a half rounds to the nearest byte, so 0.5 becomes 128.
            return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
        };
        return {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)};
    }
    Colour ToColour() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    bool operator==(const Colour32&) const = default;
};
