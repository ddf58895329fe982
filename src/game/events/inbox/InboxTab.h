#pragma once

#include "engine/base/Event.h"
#include "game/app/views/ASettingsTab.h"
#include "game/events/inbox/InboxMessage.h"
#include "lib/core/async/AsyncOperation.h"

class CatComposite;
class CatData;
class ImageGraphic;
class ItemComposite;
class PropDisplayAmountUI;
class InboxManager;
class InboxTab;
class Sprite;
class TextGraphic;
namespace Ombrel::UI {
class SpriteAsyncImage;
}

/// One gift of a message: an amount and its picture.
class InboxItemComponent : public Component {
public:
    static void Describe(Type<InboxItemComponent>& type);

    /// As the language writes it, and again when that changes.
    void Show(int amount, const std::shared_ptr<Sprite>& icon);

private:
    Handle<TextGraphic> m_text;
    Handle<Ombrel::UI::SpriteAsyncImage> m_icon;
};

/// One message of the inbox: its texts, icon, time left, gifts, and the buttons that its kind has. A gift's currencies
/// show as amounts, its props as prop cells with their number, its other items by picture and name, its cats as cards.
class InboxMessageUI : public Component {
public:
    static void Describe(Type<InboxMessageUI>& type);

    void Initialize(InboxMessagePtr message, Handle<InboxTab> tab);
    void RemoveCollectedItems();
    void UpdateTimer();

    void OnCheckItOut();
    void OnCollect();
    void OnDismiss();

private:
    void OnUpdate() override;
    /// Input waits while the gifts' views are made.
    Routine ShowGifts();

    Handle<TextGraphic> m_title, m_body, m_timer;
    Handle<SceneObject> m_linkButton, m_collectButton, m_dismissButton;
    Handle<ImageGraphic> m_icon;
    std::vector<std::shared_ptr<Sprite>> m_iconSprites;
    /// Soft currency, premium currency, energy.
    std::vector<std::shared_ptr<Sprite>> m_giftIcons;
    Handle<SceneObject> m_gifts;
    /// Amounts and items are copied beside their templates, props and cats into their containers.
    Handle<InboxItemComponent> m_giftTemplate;
    Handle<ItemComposite> m_itemTemplate;
    Handle<SceneObject> m_itemContainer, m_catContainer;
    Handle<PropDisplayAmountUI> m_propTemplate;
    Handle<CatComposite> m_catTemplate;

    InboxMessagePtr m_message;
    Handle<InboxTab> m_tab;
    std::int64_t m_lastDrawnSecond = -1;
    /// Made for earlier messages and used again, in order.
    std::vector<Handle<InboxItemComponent>> m_amountViews;
    std::vector<Handle<ItemComposite>> m_itemViews;
    std::vector<Handle<PropDisplayAmountUI>> m_propDisplays;
    std::vector<Handle<CatComposite>> m_catViews;
    RoutineHandle m_giftSetup;
    /// One for each of the message's gift cats, null for an id that names no cat.
    std::vector<std::shared_ptr<const CatData>> m_giftCats;
};

/// The settings' inbox: the messages that the inbox shows, newest first. Opening it marks them all seen.
class InboxTab : public ASettingsTab {
public:
    static void Describe(Type<InboxTab>& type);

    void Populate();
    void MessageExpired(int id);
    void CollectGift(const InboxMessagePtr& message, std::vector<std::shared_ptr<const CatData>> giftCats);
    void DismissMessage(int id);

private:
    void OnEnable() override;
    void OnDisable() override;
    /// Asks the server for the messages when the cooldown allows, or when they are in another language than the
    /// player's, and lists them meanwhile and again once they come.
    void Refresh();
    Routine WaitForThenPopulate(AsyncOperationPtr<> operation);

    Handle<SceneObject> m_listContainer, m_noMessages;
    Handle<InboxMessageUI> m_template;
    std::vector<Handle<InboxMessageUI>> m_views;
    /// Those of the latest collection, told again after every later wait.
    std::vector<std::shared_ptr<const CatData>> m_giftCats;
};
