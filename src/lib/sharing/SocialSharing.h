#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/base/Enum.h"
#include "lib/core/Singleton.h"

class Camera;
class Texture;

namespace Ombrel::SocialSharing {

enum class SocialSharingFileTypes { PNG = 0, JPG = 1 };
VELMORA_ENUM(SocialSharingFileTypes, PNG, JPG)

/// The device's side of sharing. The file handed over is named by its local storage name, "_ScreenShot_", a new UUID
/// and the type's extension, so that no share overwrites another.
class SocialSharing_Platform {
public:
    struct EncodedImage {
        std::string bytes;
        std::string extension;
    };

    virtual ~SocialSharing_Platform() = default;

    virtual bool ShareMessage(const std::string& message, const std::string& appUrl) = 0;
    virtual bool ShareImage(const Texture& image, const std::string& shareText, const std::string& appUrl,
                            const std::string& localStorageName, SocialSharingFileTypes fileType) = 0;

    /// Throws std::invalid_argument, "Unknown extension type " and the value, for a type that is neither.
    static EncodedImage EncodeTexture(const Texture& image, SocialSharingFileTypes fileType);
    /// The name is kept whole, even when it ends in an extension of its own.
    static std::string ShareFileName(std::string_view localStorageName, std::string_view extension);
    /// The text, one blank, the address; the text alone while there is no address.
    static std::string ShareText(std::string_view shareText, std::string_view appUrl);
};

/// Hands the picture and its text to the system's share sheet (`Device::IShareSheet`), which always receives a PNG.
class SocialSharing_System final : public SocialSharing_Platform {
public:
    bool ShareMessage(const std::string& message, const std::string& appUrl) override;
    bool ShareImage(const Texture& image, const std::string& shareText, const std::string& appUrl,
                    const std::string& localStorageName, SocialSharingFileTypes fileType) override;
};

/// Shares a text, or an image with a text, through the share sheet, for the player to pick the app that receives it.
/// Found in the scene or made at first use.
class SocialSharing : public Core::Singleton<SocialSharing> {
public:
    /// Returns the name without white space or points, or the fallback when it holds a character that no file name may
    /// hold. For names that come from outside, such as a cat's.
    static std::string GetValidLocalStorageName(std::string_view name, std::string_view fallback);

    /// False when nothing could be offered.
    bool ShareImage(const Texture& image, const std::string& shareText, const std::string& appUrl,
                    const std::string& localStorageName, SocialSharingFileTypes fileType);
    bool ShareMessage(const std::string& message, const std::string& appUrl);
    /// Renders the camera once, at that size, and shares what it saw. For the caller to run.
    Routine ShareCameraImage(Handle<Camera> camera, int width, int height, std::string shareText, std::string appUrl,
                             std::string localStorageName, SocialSharingFileTypes fileType);

    /// For tests: the platform that the shares go to.
    void SetPlatform(std::unique_ptr<SocialSharing_Platform> platform) { m_sharingPlatform = std::move(platform); }

protected:
    void OnCreate() override;

private:
    std::unique_ptr<SocialSharing_Platform> m_sharingPlatform;
};

}  // namespace Ombrel::SocialSharing
