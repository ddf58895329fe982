#pragma once

#include "engine/scene/Component.h"
#include "game/model/items/ItemPtr.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}
class PhotoCustomiseStickerPanel;
class PhotoEditScreen;
class PhotoStickerContainer;
class VOSKButton;
namespace Balancing {
struct ItemTypeData;
}
namespace Ombrel::UI {
class SpriteAsyncImage;
}

/// One sticker of a collection: pressing an owned one puts it on the photo; an unowned one shows its lock.
class PhotoCustomiseStickerButton : public Component {
public:
    static void Describe(Type<PhotoCustomiseStickerButton>& type);

    void Init(ItemPtr item, Handle<PhotoCustomiseStickerPanel> panel, bool showLocks);
    void OnPress();
    bool Unlocked() const { return m_unlocked; }
    const ItemPtr& Item() const { return m_item; }

private:
    Handle<VOSKButton> m_button;
    Handle<SceneObject> m_lockedObject;
    Handle<Ombrel::UI::SpriteAsyncImage> m_lockedSprite;
    Handle<SceneObject> m_unlockedObject;
    Handle<Ombrel::UI::SpriteAsyncImage> m_unlockedSprite;

    Handle<PhotoCustomiseStickerPanel> m_panel;
    ItemPtr m_item;
    bool m_unlocked = false;
};

/// The sticker collections, one at a time, with a button for each sticker. The collection shown is kept between visits.
class PhotoCustomiseStickerPanel : public Component {
public:
    struct StickerPackLock {
        static void Describe(Type<StickerPackLock>& type);

        int m_stickerPackID = -1;
        Handle<SceneObject> m_lockedObject;
    };

    static void Describe(Type<PhotoCustomiseStickerPanel>& type);

    void InitStickerCollection();
    void DisplayStickerCollection();
    /// By one collection either way, round from the last to the first.
    void CycleCollection(int direction);
    void AddStickerToPhoto(const ItemPtr& item);

    const std::vector<Handle<PhotoCustomiseStickerButton>>& Buttons() const { return m_stickerButtons; }
    int CurrentCollectionID() const;

private:
    void Next() { CycleCollection(1); }
    void Previous() { CycleCollection(-1); }

    Handle<PhotoCustomiseStickerButton> m_stickerButtonTemplate;
    Handle<PhotoStickerContainer> m_stickerContainter;
    Handle<PhotoEditScreen> m_screen;
    Handle<Ombrel::UI::LocaliseTextBase> m_placeholderStickerCollectionName;
    std::vector<StickerPackLock> m_stickerPackLocks;

    std::vector<Handle<PhotoCustomiseStickerButton>> m_stickerButtons;
    std::vector<std::shared_ptr<const Balancing::ItemTypeData>> m_collections;
    int m_currentCollectionIndex = 0;
};
