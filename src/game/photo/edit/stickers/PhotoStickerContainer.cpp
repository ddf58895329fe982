/*
 * Owns the stickers on a photo and reuses their objects from one photo to the next. m_made holds
 * every sticker ever cloned, m_stickers those now on the photo, and index the next entry of m_made
 * to hand out. AddNewSticker takes from that pool or extends it, DeleteElement removes from
 * m_stickers alone, and Cleanup makes the whole pool available again. At most one sticker is
 * active, and it is changed through SetStickerActive.
 */
#include "game/photo/edit/stickers/PhotoStickerContainer.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/Selectable.h"
#include "game/photo/edit/stickers/PhotoSticker.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(PhotoStickerContainer)

void PhotoStickerContainer::Describe(Type<PhotoStickerContainer>& type) {
    type.Required("stickerTemplate", &PhotoStickerContainer::m_stickerTemplate)
        .Required("canvas", &PhotoStickerContainer::m_canvas)
        .Optional("addStickerButton", &PhotoStickerContainer::m_addStickerButton)
        .Optional("deleteStickersIcon", &PhotoStickerContainer::m_deleteStickersIcon)
        .Optional("placeStickersIcon", &PhotoStickerContainer::m_placeStickersIcon);
}

void PhotoStickerContainer::OnEnable() {
    PhotoSticker::OnStickerBeginDrag().Subscribe(this, &PhotoStickerContainer::ShowDeleteIcon);
    PhotoSticker::OnStickerEndDrag().Subscribe(this, &PhotoStickerContainer::ShowPlaceIcon);
    // Drag events are missed while disabled, so the icons are put back to their resting state
    // instead of staying as a broken-off drag left them.
    ShowPlaceIcon();
}

void PhotoStickerContainer::OnDisable() {
    PhotoSticker::OnStickerBeginDrag().Unsubscribe(this, &PhotoStickerContainer::ShowDeleteIcon);
    PhotoSticker::OnStickerEndDrag().Unsubscribe(this, &PhotoStickerContainer::ShowPlaceIcon);
}

void PhotoStickerContainer::ShowPlaceIcon() {
    if (m_placeStickersIcon) m_placeStickersIcon->SetActive(true);
    if (m_deleteStickersIcon) m_deleteStickersIcon->SetActive(false);
}

void PhotoStickerContainer::ShowDeleteIcon() {
    if (m_placeStickersIcon) m_placeStickersIcon->SetActive(false);
    if (m_deleteStickersIcon) m_deleteStickersIcon->SetActive(true);
}

// Returns null, with no sound and no change, when no more stickers may be added, so callers must
// allow for that.
Handle<PhotoSticker> PhotoStickerContainer::AddNewSticker(int id) {
    if (!CanAddSticker()) return nullptr;
    Handle<PhotoSticker> sticker;
    // Deleting does not lower index. After adding A, B and C and deleting A, index is still 3, so
    // the next sticker is a fourth clone and A waits for Cleanup.
    if (index < static_cast<int>(m_made.size())) {
        sticker = m_made[index];
    } else {
        const Handle<SceneObject> copy = m_stickerTemplate->Clone(&Object());
        sticker = copy->GetComponent<PhotoSticker>();
        m_made.push_back(sticker);
    }
    // A fresh one starts at the template's place.
    sticker->GetComponent<RectTransform>()->SetAnchoredPosition(
        m_stickerTemplate->GetComponent<RectTransform>()->AnchoredPosition());
    // Set up while a pooled sticker is still hidden, so its previous picture state is not shown
    // before the reset.
    sticker->Init(id, m_canvas, this);
    sticker->Object().SetActive(true);
    ++index;
    m_stickers.push_back(sticker);

    SetStickerActive(sticker);
    AudioManager::Instance()->PlayOneShot("event:/UIGame/PhotoScreen/StickerPress");
    UpdateAddButton();
    return sticker;
}

// Replaces what the data held, so packing twice does not double the stickers. They are written in
// the order of m_stickers, which a deletion can change.
void PhotoStickerContainer::AddStickerDataToPhoto(PackedPhotoData& photoData) const {
    photoData.Stickers.clear();
    for (const auto& sticker : m_stickers) {
        if (!sticker || !sticker->Object().IsActiveSelf()) continue;
        photoData.Stickers.push_back({sticker->Position(), sticker->Scale(), sticker->Angle(), sticker->StickerID()});
    }
}

// Filling the gap from the back avoids shifting the rest but changes the order: deleting A from A,
// B, C leaves C, B. The handle passed must not be an element of m_stickers itself, since that slot
// is overwritten before the handle is used again. For a sticker not in the list only the active
// mark can change, though the sound still plays.
void PhotoStickerContainer::DeleteElement(const Handle<PhotoSticker>& sticker) {
    const auto found = std::ranges::find(m_stickers, sticker);
    if (found != m_stickers.end()) {
        // The last one takes its place.
        *found = m_stickers.back();
        m_stickers.pop_back();
        sticker->Object().SetActive(false);
    }
    if (m_activeSticker == sticker) m_activeSticker = nullptr;
    AudioManager::Instance()->PlayOneShot("event:/UIGame/PhotoScreen/StickerDelete");
    UpdateAddButton();
}

// The old sticker is switched off first, so two never read the same gesture. Null is accepted and
// leaves none active.
void PhotoStickerContainer::SetStickerActive(const Handle<PhotoSticker>& sticker) {
    if (m_activeSticker && m_activeSticker != sticker) m_activeSticker->SetActive(false);
    m_activeSticker = sticker;
    if (sticker) sticker->SetActive(true);
}

// Walks m_made and not m_stickers, so that stickers deleted earlier release their pictures as
// well. The objects stay in the pool, and index 0 makes the next addition start from the first of
// them.
void PhotoStickerContainer::Cleanup() {
    for (const auto& sticker : m_made) {
        if (!sticker) continue;
        sticker->Picture()->ResetImage();
        sticker->Object().SetActive(false);
    }
    m_stickers.clear();
    m_activeSticker = nullptr;
    index = 0;
    UpdateAddButton();
}

// Judges by opacity: a picture counts as loaded from an alpha of 0.95, or at once if it has no
// canvas group. With no stickers the answer is true.
bool PhotoStickerContainer::AllStickersLoaded() const {
    return std::ranges::all_of(m_stickers, [](const Handle<PhotoSticker>& sticker) {
        const auto group = sticker->Picture()->GetCanvasGroup();
        return !group || group->Alpha() >= 0.95f;
    });
}

void PhotoStickerContainer::UpdateAddButton() const {
    if (m_addStickerButton) m_addStickerButton->SetInteractable(CanAddSticker());
}
