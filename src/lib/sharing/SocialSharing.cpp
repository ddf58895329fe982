/*
 * Hands texts and pictures to the device's share sheet. SocialSharing forwards to a replaceable
 * platform object, and the system one encodes the picture, names the file, joins text and address
 * and calls the sheet. ShareCameraImage goes one step earlier: it renders a camera into a
 * temporary target and sends the result down the same path.
 */
#include "lib/sharing/SocialSharing.h"

#include <stdexcept>

#include "device/IShareSheet.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Crypto.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/scene/Camera.h"
#include "lib/text/localisation/LocalisationManager.h"

namespace Ombrel::SocialSharing {
namespace {

/// No file name on any of the systems that receive it may hold these.
constexpr std::string_view INVALID_FILE_NAME_CHARACTERS = "<>:\"/\\|?*";

// Translated anew for each share, so it follows the current language. Without a localisation
// manager the notice is empty and sharing still goes on.
Device::ShareNotice Notice() {
    const auto texts = Localisation::LocalisationManager::Instance();
    if (!texts) return {};
    return {texts->Translate("share.saved_title"), texts->Translate("share.saved_message"),
            texts->Translate("core.ok")};
}

}  // namespace

SocialSharing_Platform::EncodedImage SocialSharing_Platform::EncodeTexture(const Texture& image,
                                                                           SocialSharingFileTypes fileType) {
    switch (fileType) {
        case SocialSharingFileTypes::PNG: return {image.ReadPixels().EncodePng(), ".png"};
        // JPEG has no alpha channel, so the pixels are reduced to RGB first.
        case SocialSharingFileTypes::JPG: return {image.ReadPixels().Converted(PixelFormat::Rgb8).EncodeJpeg(), ".jpg"};
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    throw std::invalid_argument("Unknown extension type " + ::EnumName(fileType));
}

std::string SocialSharing_Platform::ShareFileName(std::string_view localStorageName, std::string_view extension) {
    return std::string(localStorageName) + "_ScreenShot_" + Crypto::NewUuid() + std::string(extension);
}

std::string SocialSharing_Platform::ShareText(std::string_view shareText, std::string_view appUrl) {
    if (appUrl.empty()) return std::string(shareText);
    return std::string(shareText) + " " + std::string(appUrl);
}

bool SocialSharing_System::ShareMessage(const std::string& message, const std::string& appUrl) {
    return Device::IShareSheet::Current().ShareText(ShareText(message, appUrl), Notice());
}

bool SocialSharing_System::ShareImage(const Texture& image, const std::string& shareText, const std::string& appUrl,
                                      const std::string& localStorageName, SocialSharingFileTypes fileType) {
    const EncodedImage encoded = EncodeTexture(image, fileType);
    return Device::IShareSheet::Current().ShareImage(encoded.bytes, ShareFileName(localStorageName, encoded.extension),
                                                     ShareText(shareText, appUrl), {}, Notice());
}

std::string SocialSharing::GetValidLocalStorageName(std::string_view name, std::string_view fallback) {
    std::string cleaned;
    for (const char c : name) {
        // The cast matters: a negative char, as in UTF-8 text, would make std::isspace undefined.
        if (c != '.' && !std::isspace(static_cast<unsigned char>(c))) cleaned += c;
    }
    // "Mr. Tom" becomes "MrTom", while "a/b" gives the fallback, as does a name of only blanks and
    // points, which is empty by now. The fallback is returned unchecked.
    if (cleaned.empty() || cleaned.find_first_of(INVALID_FILE_NAME_CHARACTERS) != std::string::npos) {
        return std::string(fallback);
    }
    return cleaned;
}

void SocialSharing::OnCreate() {
    // The base class's own creation step runs before the platform is made.
    Core::Singleton<SocialSharing>::OnCreate();
    m_sharingPlatform = std::make_unique<SocialSharing_System>();
}

bool SocialSharing::ShareImage(const Texture& image, const std::string& shareText, const std::string& appUrl,
                               const std::string& localStorageName, SocialSharingFileTypes fileType) {
    // Without a platform, before OnCreate or after SetPlatform(nullptr), the answer is false and
    // nothing is called.
    return m_sharingPlatform && m_sharingPlatform->ShareImage(image, shareText, appUrl, localStorageName, fileType);
}

bool SocialSharing::ShareMessage(const std::string& message, const std::string& appUrl) {
    return m_sharingPlatform && m_sharingPlatform->ShareMessage(message, appUrl);
}

// The strings are taken by value because the routine goes on after the caller's own may be gone.
Routine SocialSharing::ShareCameraImage(Handle<Camera> camera, int width, int height, std::string shareText,
                                        std::string appUrl, std::string localStorageName,
                                        SocialSharingFileTypes fileType) {
    // A missing camera or a size of zero or less ends the routine without sharing anything.
    if (!camera || width <= 0 || height <= 0) co_return;
    const auto target = RenderTarget::Temporary({width, height}, {.depth = true});
    camera->SetTarget(target);
    camera->Render();
    // The target is a local of the routine, so it stays alive across this wait until its pixels
    // are read.
    co_await WaitEndOfFrame();
    const Texture image(target->ReadPixels().Converted(PixelFormat::Rgb8), {.mipmaps = false});
    // Checked again because the camera may have been destroyed during the wait. The picture is
    // already copied, so sharing goes on without it.
    if (camera) camera->SetTarget(nullptr);
    ShareImage(image, shareText, appUrl, localStorageName, fileType);
}

}  // namespace Ombrel::SocialSharing

VELMORA_TYPE(Ombrel::SocialSharing::SocialSharing)
