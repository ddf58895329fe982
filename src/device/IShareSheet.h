#pragma once

#include <string>
#include <string_view>

namespace Device {

/// Translated texts for a device whose system shows no sheet of its own, and says instead where the picture went. The
/// message takes the folder as "{0}".
struct ShareNotice {
    std::string title;
    std::string message;
    std::string button;
};

/// The system's share sheet, which hands a picture and a text to another app of the player's choice.
class IShareSheet {
public:
    static IShareSheet& Current();
    virtual ~IShareSheet() = default;

    /// `fileName` is a bare name such as "Photo.png", never a path; `bytes` are the file's. False when nothing could be
    /// offered.
    virtual bool ShareImage(std::string_view bytes, std::string_view fileName, std::string_view text,
                            std::string_view link, const ShareNotice& notice) = 0;
    /// A text alone.
    virtual bool ShareText(std::string_view text, const ShareNotice& notice) = 0;
};

}  // namespace Device
