/*
 * Shows one sticker collection at a time and puts a chosen sticker on the photo.
 * InitStickerCollection loads the collections and calls DisplayStickerCollection, which sets the
 * name, the pack locks and a pooled button for each sticker; CycleCollection changes the index and
 * displays again. A pressed button calls back to AddStickerToPhoto, which passes the item's ID to
 * the sticker container. Ownership is read from the inventory while displaying, so a newly gained
 * sticker shows as unlocked only after the next display.
 */
#include "game/photo/edit/stickers/PhotoCustomiseStickerPanel.h"

#include "engine/assets/Type.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/presentation/StickerDatabase.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/items/InventoryManager.h"
#include "game/model/sorters/ItemSorters.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/edit/stickers/PhotoStickerContainer.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

namespace {

/// The parent type of every sticker collection.
constexpr int StickerCollections = 30000;

}  // namespace

VELMORA_TYPE(PhotoCustomiseStickerButton)

void PhotoCustomiseStickerButton::Describe(Type<PhotoCustomiseStickerButton>& type) {
    type.Required("button", &PhotoCustomiseStickerButton::m_button)
        .Required("lockedObject", &PhotoCustomiseStickerButton::m_lockedObject)
        .Required("lockedSprite", &PhotoCustomiseStickerButton::m_lockedSprite)
        .Required("unlockedObject", &PhotoCustomiseStickerButton::m_unlockedObject)
        .Required("unlockedSprite", &PhotoCustomiseStickerButton::m_unlockedSprite)
        .Method("OnPress", &PhotoCustomiseStickerButton::OnPress);
}

// The item must not be null, as its ID is read at once. It is read through m_item because the
// parameter has been moved from.
void PhotoCustomiseStickerButton::Init(ItemPtr item, Handle<PhotoCustomiseStickerPanel> panel, bool showLocks) {
    m_item = std::move(item);
    m_panel = std::move(panel);
    m_unlocked = InventoryManager::Current().GetItemQuantity(m_item->ID) > 0;
    m_button->SetInteractable(m_unlocked);
    // With showLocks false the two objects keep whatever state they had, though the button still
    // becomes pressable or not by ownership.
    if (showLocks) {
        m_lockedObject->SetActive(!m_unlocked);
        m_unlockedObject->SetActive(m_unlocked);
    }
    const auto database = StickerDatabase::Instance();
    const auto* sticker = database ? database->GetSticker(m_item->ID) : nullptr;
    // Lock state and interactability are already set by now, so a sticker without a database entry
    // only goes without a newly loaded picture.
    if (!sticker) return;
    if (m_unlocked) {
        m_unlockedSprite->LoadSprite(sticker->SpriteResource);
    } else {
        m_lockedSprite->LoadSprite(sticker->UndiscoveredSpriteResource.IsValid() ? sticker->UndiscoveredSpriteResource
                                                                                 : sticker->SpriteResource);
    }
}

// Tests ownership itself as well as relying on the button not being interactable, so a direct call
// for an unowned sticker adds nothing.
void PhotoCustomiseStickerButton::OnPress() {
    if (m_unlocked && m_panel) m_panel->AddStickerToPhoto(m_item);
}

VELMORA_TYPE(PhotoCustomiseStickerPanel)

void PhotoCustomiseStickerPanel::StickerPackLock::Describe(Type<StickerPackLock>& type) {
    type.Required("stickerPackID", &StickerPackLock::m_stickerPackID)
        .Required("lockedObject", &StickerPackLock::m_lockedObject);
}

void PhotoCustomiseStickerPanel::Describe(Type<PhotoCustomiseStickerPanel>& type) {
    type.Required("stickerButtonTemplate", &PhotoCustomiseStickerPanel::m_stickerButtonTemplate)
        .Required("stickerContainer", &PhotoCustomiseStickerPanel::m_stickerContainter)
        .Required("screen", &PhotoCustomiseStickerPanel::m_screen)
        .Required("collectionName", &PhotoCustomiseStickerPanel::m_placeholderStickerCollectionName)
        .Optional("stickerPackLocks", &PhotoCustomiseStickerPanel::m_stickerPackLocks)
        .Method("Next", &PhotoCustomiseStickerPanel::Next)
        .Method("Previous", &PhotoCustomiseStickerPanel::Previous);
}

// Safe to repeat: the collections are fetched afresh, while the pool and the current index are
// kept. With no collections only the error is logged and the template hidden, and the other
// methods then return early or give -1.
void PhotoCustomiseStickerPanel::InitStickerCollection() {
    if (m_stickerButtons.empty()) m_stickerButtons.push_back(m_stickerButtonTemplate);
    m_collections = BalancingManager::Get<ItemTypeBalancingData>().GetItemTypesWithParent(StickerCollections);
    if (m_collections.empty()) {
        Log::Error(LogID::DATA, "No sticker collection data found");
        m_stickerButtonTemplate->Object().SetActive(false);
        return;
    }
    DisplayStickerCollection();
}

// The at() call throws for an index past the end, so after a reload the index has to be clamped
// before this is called, as DisplayStickerCollection does.
int PhotoCustomiseStickerPanel::CurrentCollectionID() const {
    return m_collections.empty() ? -1 : m_collections.at(m_currentCollectionIndex)->ID;
}

void PhotoCustomiseStickerPanel::DisplayStickerCollection() {
    if (m_collections.empty()) return;
    // The index survives from an earlier visit and the list may have become shorter since: index 5
    // with 3 collections becomes 2.
    m_currentCollectionIndex = std::clamp(m_currentCollectionIndex, 0, static_cast<int>(m_collections.size()) - 1);
    const int collection = CurrentCollectionID();
    m_placeholderStickerCollectionName->SetKey(Format("sticker.category.{0}", collection));

    const bool owned = InventoryManager::Current().HasItemOfType(collection);
    // A lock made for this collection is used if there is one; otherwise the first in the list
    // stands in. With locks for 5 and 6, showing an unowned 6 lights the second, and an unowned 7
    // lights the first. Every other lock is switched off, so none stays lit from the collection
    // shown before.
    const bool hasOwnLock = std::ranges::any_of(
        m_stickerPackLocks, [collection](const StickerPackLock& lock) { return lock.m_stickerPackID == collection; });
    for (std::size_t i = 0; i < m_stickerPackLocks.size(); ++i) {
        const StickerPackLock& lock = m_stickerPackLocks[i];
        const bool mine = hasOwnLock ? lock.m_stickerPackID == collection : i == 0;
        if (lock.m_lockedObject) lock.m_lockedObject->SetActive(mine && !owned);
    }

    auto stickers = BalancingManager::Get<ItemBalancingData>().GetItemsOfType(collection);
    // Stable, so stickers that the sorter ranks equal keep the order in which the table gave them.
    std::ranges::stable_sort(stickers, ItemDataStickerSorter);
    for (std::size_t i = 0; i < stickers.size(); ++i) {
        if (i >= m_stickerButtons.size()) {
            const Handle<SceneObject> copy =
                m_stickerButtonTemplate->Object().Clone(m_stickerButtonTemplate->Object().Parent());
            m_stickerButtons.push_back(copy->GetComponent<PhotoCustomiseStickerButton>());
        }
        m_stickerButtons[i]->Init(stickers[i], this, true);
        m_stickerButtons[i]->Object().SetActive(true);
    }
    // Hides the buttons that a larger collection left behind; an empty collection hides them all,
    // the template included.
    for (std::size_t i = stickers.size(); i < m_stickerButtons.size(); ++i) {
        m_stickerButtons[i]->Object().SetActive(false);
    }
}

void PhotoCustomiseStickerPanel::CycleCollection(int direction) {
    if (m_collections.empty()) return;
    const int count = static_cast<int>(m_collections.size());
    // In C++ the remainder of a negative number is negative, hence the added count and the second
    // remainder. With 4 collections, going back from 0 gives -1 % 4 = -1, then 3; going on from 3
    // gives 0.
    m_currentCollectionIndex = ((m_currentCollectionIndex + direction) % count + count) % count;
    DisplayStickerCollection();
}

// The container may refuse the sticker and return null; the result is not looked at, and the
// screen is told to hide the stickers either way.
void PhotoCustomiseStickerPanel::AddStickerToPhoto(const ItemPtr& item) {
    m_stickerContainter->AddNewSticker(item->ID);
    if (m_screen) m_screen->ShowStickers(false);
}
