/*
 * Fills in the separate parts of a room's display from one table row: its name, picture, furniture
 * count and follower requirement. Each view reads the row's id and looks up the rest itself, so
 * the views need no particular order among themselves. The row must not be null.
 */
#include "game/sanctuary/rooms/selection/RoomViews.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/RoomTable.h"
#include "game/sanctuary/props/SanctuaryPropSpace.h"
#include "game/sanctuary/rooms/RoomManager.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(RoomComposite)

VELMORA_TYPE(RoomNameComponent)

void RoomNameComponent::Describe(Type<RoomNameComponent>& type) {
    type.Required("nameText", &RoomNameComponent::m_nameText);
}

void RoomNameComponent::Show(const RoomPtr& room) {
    // The id is padded to two digits, so room 2 asks for the key `room.title_02`.
    m_nameText->SetKey(room->RoomID < 0 ? "room.coming_soon" : Format("room.title_{0:00}", room->RoomID));
}

VELMORA_TYPE(RoomPictureComponent)

void RoomPictureComponent::Describe(Type<RoomPictureComponent>& type) {
    type.Required("image", &RoomPictureComponent::m_image).Required("pictures", &RoomPictureComponent::m_pictures);
}

void RoomPictureComponent::Show(const RoomPtr& room) {
    const auto picture = m_pictures.find(room->RoomID);
    // A room without a picture turns the image off, so the picture of the room shown before does
    // not linger.
    m_image->SetEnabled(picture != m_pictures.end());
    if (picture != m_pictures.end()) m_image->SetSprite(picture->second);
}

VELMORA_TYPE(RoomFurnitureCounterUI)

void RoomFurnitureCounterUI::Describe(Type<RoomFurnitureCounterUI>& type) {
    type.Required("counterText", &RoomFurnitureCounterUI::m_counterText);
}

void RoomFurnitureCounterUI::Show(const RoomPtr& room) {
    const auto screen = GameContext::Instance()->RoomManager->GetRoom(room->RoomID);
    // A room that is not registered counts as having no spots and shows "0/0".
    const auto spaces = screen ? screen->PropSpaces() : std::vector<Handle<SanctuaryPropSpace>>();
    const auto unlocked = std::ranges::count_if(spaces, [](const auto& space) { return space->Unlocked(); });
    m_counterText->SetText(Format("{0}/{1}", unlocked, spaces.size()));
}

VELMORA_TYPE(RoomFollowersRequiredComponent)

void RoomFollowersRequiredComponent::Describe(Type<RoomFollowersRequiredComponent>& type) {
    type.Required("followersText", &RoomFollowersRequiredComponent::m_followersText);
}

void RoomFollowersRequiredComponent::Show(const RoomPtr& room) {
    // `N0` writes the number with grouped digits and no decimals, after the inline icon.
    m_followersText->SetNumbers("<img=XP_ICON/>{0:N0}", {RoomManager::GetFollowersRequiredToUnlockRoom(room->RoomID)});
}
