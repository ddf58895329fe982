#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Event.h"

#include <string>
#include <string_view>

class Sprite;

namespace Ombrel::UI {

/// An inline image's quad, in pixels from the pen.
struct SpriteMeshInfo {
    Vec2 Offset{};
    Vec2 Size{};
    Rect UV;
    bool InheritColour = false;
};

/// A picture that markup can put in a line of text with `<img=Key/>`.
struct InlineImageInfo {
    /// Its advance in text whose glyphs are this high.
    float GetSpriteWidth(int glyphHeight) const {
        return (Size.x + static_cast<float>(AdvanceOffset)) * Scale(glyphHeight);
    }

    SpriteMeshInfo GetSpriteMeshInfo(int glyphHeight) const {
        const Vec2 size = Size * Scale(glyphHeight);
        return {-size * Pivot, size, UV, InheritColour};
    }

    float Scale(int glyphHeight) const {
        return static_cast<float>(glyphHeight) / static_cast<float>(MatchingGlyphHeight);
    }

    std::string Key;
    std::shared_ptr<Sprite> Image;
    Rect UV;
    Vec2 Size{};  ///< In text whose glyphs are `MatchingGlyphHeight` high.
    int MatchingGlyphHeight = 10;
    int AdvanceOffset = 2;       ///< Room after it, at the same height.
    Vec2 Pivot{};                ///< The point of it that sits on the pen, on the baseline; from 0 to 1.
    bool InheritColour = false;  ///< Tinted like the text around it.
};

/// The inline images that a text can show, by key.
class AInlineImageSet : public Asset, public Tracked {
public:
    /// Null when there is none. Valid until `OnImageSetChanged`.
    virtual const InlineImageInfo* GetByKey(std::string_view key) const = 0;

    Event<> OnImageSetChanged;
};

}  // namespace Ombrel::UI
