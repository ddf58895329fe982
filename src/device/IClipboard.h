#pragma once

#include <string>

namespace Device {

/// The system clipboard, for text.
class IClipboard {
public:
    static IClipboard& Current();
    virtual ~IClipboard() = default;

    virtual void SetText(const std::string& text) = 0;
    /// Empty when it holds no text.
    virtual std::string Text() const = 0;
};

}  // namespace Device
