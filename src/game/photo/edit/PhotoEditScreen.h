#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/app/views/VOSKUIScreen.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemPtr.h"

class CatAgent;

namespace Balancing {
struct EventData;
struct SagaMapNodeData;
}  // namespace Balancing

/// The screen between staging a photo and submitting it: the player frames the shot with the spot's camera, poses the
/// cats and takes the photo, which is packed, rendered and shown for confirmation. Then stickers, sharing, a boost
/// through a rewarded video, or the hand-over to the submit screen. The studio opens it with "GoToPhotoEdit".
class PhotoEditScreen : public VOSKUIScreen {
public:
    struct EnterParams : ViewEnterParams {
        /// `photoTags` is the studio's own list of found tags, which its later refreshes change. The prompt is not
        /// kept: the screen finds it again from the active requirement.
        EnterParams(std::vector<CatPtr> photoCats, std::vector<Handle<CatAgent>> capturedCats,
                    std::vector<ItemPtr> items, std::shared_ptr<std::vector<int>> photoTags, std::string cameraID,
                    std::shared_ptr<const Balancing::SagaMapNodeData> sagaNode,
                    const std::shared_ptr<const Balancing::EventData>& photoPrompt = nullptr)
            : UserCats(std::move(photoCats)),
              CapturedCats(std::move(capturedCats)),
              UserItems(std::move(items)),
              PhotoTags(photoTags ? std::move(photoTags) : std::make_shared<std::vector<int>>()),
              FixedCameraID(std::move(cameraID)),
              SagaNode(std::move(sagaNode)) {
            (void)photoPrompt;
        }

        /// The cats placed in the photo, and their agents in the sanctuary.
        std::vector<CatPtr> UserCats;
        std::vector<Handle<CatAgent>> CapturedCats;
        /// The placed props' item rows.
        std::vector<ItemPtr> UserItems;
        /// The tag ids that the staged scene shows. Never null.
        std::shared_ptr<std::vector<int>> PhotoTags;
        /// The photo spot's id.
        std::string FixedCameraID;
        /// The node the photo is taken for, or null.
        std::shared_ptr<const Balancing::SagaMapNodeData> SagaNode;
    };
};
