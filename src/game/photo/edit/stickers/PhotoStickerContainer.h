#pragma once

#include "engine/scene/Component.h"
#include "game/model/photos/PackedPhotoData.h"

class Canvas;
class PhotoSticker;
class Selectable;

/// The stickers placed on a photo; its rectangle is the photo frame, which is also where the renderer lays them, so a
/// sticker lands in the rendered picture where the player left it. Deleted stickers are hidden, never reused.
class PhotoStickerContainer : public Component {
public:
    static constexpr int MAX_STICKERS = PackedPhotoData::MAX_STICKERS;

    static void Describe(Type<PhotoStickerContainer>& type);

    Handle<PhotoSticker> AddNewSticker(int id);
    /// Replaces the record's stickers with those shown, in the order they were placed.
    void AddStickerDataToPhoto(PackedPhotoData& photoData) const;
    void DeleteElement(const Handle<PhotoSticker>& sticker);
    void SetStickerActive(const Handle<PhotoSticker>& sticker);
    /// Gives back every sticker's picture and hides them all.
    void Cleanup();
    bool AllStickersLoaded() const;

    const std::vector<Handle<PhotoSticker>>& Stickers() const { return m_stickers; }
    bool CanAddSticker() const { return static_cast<int>(m_stickers.size()) < MAX_STICKERS; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateAddButton() const;
    void ShowPlaceIcon();
    void ShowDeleteIcon();

    Handle<SceneObject> m_stickerTemplate;
    Handle<Canvas> m_canvas;
    Handle<Selectable> m_addStickerButton;
    Handle<SceneObject> m_deleteStickersIcon;
    Handle<SceneObject> m_placeStickersIcon;

    std::vector<Handle<PhotoSticker>> m_stickers;
    /// Every sticker made so far, shown or not, in the order made.
    std::vector<Handle<PhotoSticker>> m_made;
    int index = 0;
    Handle<PhotoSticker> m_activeSticker;
};
