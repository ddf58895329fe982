#pragma once

#include "engine/base/Format.h"
#include "engine/canvas/graphics/Graphic.h"

#include <vector>

/// What the engine's controls, and the play driver, need of a graphic that shows text.
class TextGraphic : public Graphic {
public:
    virtual const std::string& Text() const = 0;
    virtual void SetText(std::string text) = 0;
    /// Numbers that the player reads, such as `SetNumbers("{0:N0}/{1:N0}", {owned, needed})`: written as the language
    /// writes them, and again after each change of language, until the next `SetText`.
    virtual void SetNumbers(std::string format, std::vector<FormatArg> numbers) = 0;

    /// The text as it reads, without markup.
    virtual std::string VisibleText() const = 0;
    /// Whether some of it is cut off, or lies outside the rectangle, without the author having asked for that.
    virtual bool IsSpilling() = 0;
    /// Where a caret stands after this many bytes of a one-line text: its x in the object's own space.
    virtual float CaretX(size_t byteCount) = 0;

    bool SnapsToPixels() const override { return true; }
};
