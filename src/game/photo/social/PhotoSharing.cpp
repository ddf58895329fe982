#include "game/photo/social/PhotoSharing.h"

#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/ProgressServices.h"
#include "game/hud/helpers/EngineUtils.h"
#include "lib/core/platform/Links.h"
#include "lib/sharing/SocialSharing.h"

namespace {

/// The storage name that every photo share gives; the file's own name adds a UUID and the extension to it.
constexpr const char* LOCAL_STORAGE_NAME = "VLR_Temp.png";
constexpr const char* SHARE_TEXT = "#Velmora";

}  // namespace

Task<bool> PhotoSharing::ShareAndReport(std::shared_ptr<Texture> image, std::string text) {
    if (!image) co_return false;
    using namespace Ombrel::SocialSharing;
    const auto readable = EngineUtils::ToTexture2D(*image);
    const bool shared = SocialSharing::Instance()->ShareImage(*readable, text.empty() ? SHARE_TEXT : text,
                                                              Ombrel::Core::Links::SharePage(), LOCAL_STORAGE_NAME,
                                                              SocialSharingFileTypes::PNG);
    if (shared) co_await VOSK::Online::GetService<VOSK::Online::VOSKMissionService>()->SharePhoto();
    co_return shared;
}
