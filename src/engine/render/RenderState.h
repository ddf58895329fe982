#pragma once

#include "engine/base/Enum.h"

enum class BlendMode { Opaque, Alpha, Premultiplied, Additive, Multiply };
VELMORA_ENUM(BlendMode, Opaque, Alpha, Premultiplied, Additive, Multiply)

enum class Comparison { Never, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always };
VELMORA_ENUM(Comparison, Never, Less, Equal, LessOrEqual, Greater, NotEqual, GreaterOrEqual, Always)

enum class StencilOperation { Keep, Zero, Replace, Increment, Decrement, Invert };
VELMORA_ENUM(StencilOperation, Keep, Zero, Replace, Increment, Decrement, Invert)

enum class CullMode { None, Back, Front };
VELMORA_ENUM(CullMode, None, Back, Front)

namespace ColourMask {
inline constexpr int None = 0;
inline constexpr int Red = 1;
inline constexpr int Green = 2;
inline constexpr int Blue = 4;
inline constexpr int Alpha = 8;
inline constexpr int All = Red | Green | Blue | Alpha;
}  // namespace ColourMask

/// A pixel is drawn when `reference` compares with the stored value as `test` says; `pass` then changes that value.
struct StencilState {
    Comparison test = Comparison::Always;
    StencilOperation pass = StencilOperation::Keep;
    int reference = 0;
    int readMask = 255;
    int writeMask = 255;

    bool operator==(const StencilState&) const = default;
};

/// Everything about a draw that is not the shader. The defaults suit a solid 3D object.
struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    Comparison depthTest = Comparison::LessOrEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    StencilState stencil{};
    int colourMask = ColourMask::All;

    /// For things drawn in order, without depth and from both sides: the interface and full-screen passes.
    static constexpr RenderState Flat(BlendMode blend = BlendMode::Alpha) {
        return {.blend = blend, .depthTest = Comparison::Always, .depthWrite = false, .cull = CullMode::None};
    }

    bool operator==(const RenderState&) const = default;
};
