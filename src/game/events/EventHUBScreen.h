#pragma once

#include "game/app/views/VOSKUIScreen.h"
#include "game/balancing/economy/ItemTables.h"

class Badges;
class ChapterComposite;
class ClipPlayer;
class ItemComposite;
class ThemedEventComposite;
namespace Ombrel::UI {
class LocaliseTextBase;
class SpriteAsyncImage;
}  // namespace Ombrel::UI

/// One item of an event's featured collection: its picture once the player owns it, and before that its undiscovered
/// picture (a sticker's own, or a shadow of the item's). An item that the player has newly come by is revealed once.
class FeaturedItemElement : public Component {
public:
    static void Describe(Type<FeaturedItemElement>& type);
    /// Whether the player owns it.
    bool Show(const std::shared_ptr<const Balancing::ItemData>& item);
    void LoadImages(const Balancing::ItemData& item);

private:
    void ShowOwned(bool owned);
    void RevealItem(int itemID);

    Handle<ItemComposite> m_itemComposite;
    Handle<Ombrel::UI::SpriteAsyncImage> m_discoveredImage, m_undiscoveredImage;
    /// Its default clip plays as a newly owned item turns from its undiscovered picture to its own.
    Handle<ClipPlayer> m_discoverAnimation;
};

/// The items that a themed event features, least rare first, with how many of them the player owns.
class FeaturedCollection : public Component {
public:
    static void Describe(Type<FeaturedCollection>& type);
    /// The collection is the items of that type, or that carry it as a theme tag.
    void Show(int collectionID);

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_collectionHeader, m_progressCounter;
    Handle<FeaturedItemElement> m_itemTemplate;
    /// The slots are made under it, and laid out again whenever the collection is shown.
    Handle<SceneObject> m_itemParent;
    std::vector<Handle<FeaturedItemElement>> m_slots;
};

/// While a themed event runs, the way into its photo contest, its chapter on the saga map and its machine in the
/// store, with the collection it features. Fire "GoToEventHub".
class EventHUBScreen : public VOSKUIScreen {
public:
    static void Describe(Type<EventHUBScreen>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnFocusRegained() override;
    void PerformCustomBackBehaviour() override { Trigger("GoToSanctuary"); }

    void GoToPvPMode();
    void GoToEventSagaMap();
    void GoToStoreGacha();

private:
    void RefreshUI();
    /// The machine's button counts the player's gacha tokens.
    void RefreshBadges();

    Handle<ThemedEventComposite> m_eventComposite;
    Handle<FeaturedCollection> m_featuredCollection;
    Handle<ChapterComposite> m_sagaMapChapterComposite;
    Handle<Badges> m_storeBadges;
    Handle<SceneObject> m_chapterCard, m_photoContestCard;
};
