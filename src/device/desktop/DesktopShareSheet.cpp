/*
 * Shares by writing files: a picture with a caption beside it, or a lone text, and then an alert
 * that names the folder. Both routes end in `ShowNotice`, and only after the writing has
 * succeeded, so a false result means no notice was shown. The sheet owns the latest alert.
 */
#include <algorithm>
#include <memory>

#include "device/IAlert.h"
#include "device/IShareSheet.h"
#include "engine/base/Console.h"
#include "engine/base/Files.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// Only a plain name stays inside the folder: no separator, no "..", nothing hidden.
bool IsPlainName(std::string_view name) {
    // The bytes are taken as unsigned, so that those of UTF-8 letters are not negative and
    // mistaken for control characters.
    const bool hasControls = std::ranges::any_of(name, [](unsigned char c) { return c < ' ' || c == 0x7F; });
    // The test for an empty name comes first because `front()` needs a character. Barring a
    // leading dot rules out ".", ".." and hidden files, while "a..b.png" passes. The limit of 100
    // counts bytes, not letters.
    return !name.empty() && name.size() <= 100 && !hasControls && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.front() != '.';
}

/// There is no other app to share with, so the picture and its text go to the data folder's "shared" folder, and a
/// notice says where.
class DesktopShareSheet final : public IShareSheet {
public:
    bool ShareImage(std::string_view bytes, std::string_view fileName, std::string_view text, std::string_view link,
                    const ShareNotice& notice) override {
        if (!IsPlainName(fileName)) {
            Console::Warning("Refused to share a file whose name is not a plain name");
            return false;
        }
        const Files::Path folder = Files::DataFolder() / "shared";
        const Files::Path picture = folder / std::string(fileName);
        // "win.png" gets its caption in "win.txt".
        const Files::Path words = folder / (picture.stem().string() + ".txt");
        const std::string caption = std::string(text) + (link.empty() ? "" : "\n" + std::string(link)) + "\n";
        // The caption is not attempted when the picture fails.
        const bool written = Files::Write(picture, bytes) && Files::Write(words, caption);
        Console::Info(written ? "Shared a picture as " + picture.string() : "Could not write the shared picture");

        if (!written) return false;
        ShowNotice(notice, folder);
        return true;
    }

    bool ShareText(std::string_view text, const ShareNotice& notice) override {
        const Files::Path folder = Files::DataFolder() / "shared";
        if (!Files::Write(folder / "Message.txt", std::string(text) + "\n")) return false;
        ShowNotice(notice, folder);
        return true;
    }

private:
    void ShowNotice(const ShareNotice& notice, const Files::Path& folder) {
        std::string message = notice.message;
        // Replaces the first `{0}` only; a message without one is shown as it is.
        if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, folder.string());
        // Held in a member because the alert has to outlive this call. A new notice destroys the
        // one before it.
        m_notice = IAlert::Create();
        m_notice->Show({.title = notice.title, .message = std::move(message), .buttons = {notice.button}});
    }

    std::unique_ptr<IAlert> m_notice;
};

}  // namespace

IShareSheet& IShareSheet::Current() {
    static Resettable<DesktopShareSheet> sheet;
    return *sheet;
}

}  // namespace Device
