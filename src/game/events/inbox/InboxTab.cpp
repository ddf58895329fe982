/*
 * Lists the inbox's messages in the settings and carries out what the player does with them. The
 * tab fills a pool of message views from the InboxManager, and each view draws its texts, timer,
 * buttons and gifts, the gifts in a routine of its own. Button presses and expiry go from the view
 * back to the tab, which calls the manager and populates the list again, after a wait where there
 * is an operation to wait for. Views are hidden and reused, not destroyed, so what an earlier
 * message left in them must be cleared before the next one is shown.
 */
#include "game/events/inbox/InboxTab.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/events/inbox/InboxManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/OutsideLinks.h"
#include "game/hud/helpers/Utils.h"
#include "game/hud/props/PropDisplayUI.h"
#include "game/model/IInboxNews.h"
#include "game/model/ServerTime.h"
#include "game/model/cats/CatComposite.h"
#include "game/model/cats/CatData.h"
#include "game/model/items/ItemViews.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

namespace {

bool IsWholeAddress(const std::string& link) {
    return link.find("://") != std::string::npos;
}

// A page behind the short links leads nowhere while the short links have no address.
bool HasDestination(const std::string& link) {
    return !link.empty() && (IsWholeAddress(link) || OutsideLinks::HasAddress(OutsideLinks::ShortLink(link)));
}

}  // namespace

VELMORA_TYPE(InboxItemComponent)
VELMORA_TYPE(InboxMessageUI)
VELMORA_TYPE(InboxTab)

using MessageType = InboxMessageData::MessageType;

void InboxItemComponent::Describe(Type<InboxItemComponent>& type) {
    type.Required("text", &InboxItemComponent::m_text).Required("icon", &InboxItemComponent::m_icon);
}

void InboxItemComponent::Show(int amount, const std::shared_ptr<Sprite>& icon) {
    // N0 writes a whole number with digit grouping, so 12500 reads 12,500 where the language
    // groups with commas.
    m_text->SetNumbers("{0:N0}", {amount});
    m_icon->SetSprite(icon);
}

void InboxMessageUI::Describe(Type<InboxMessageUI>& type) {
    type.Required("title", &InboxMessageUI::m_title)
        .Required("body", &InboxMessageUI::m_body)
        .Required("timer", &InboxMessageUI::m_timer)
        .Required("linkButton", &InboxMessageUI::m_linkButton)
        .Required("collectButton", &InboxMessageUI::m_collectButton)
        .Required("dismissButton", &InboxMessageUI::m_dismissButton)
        .Required("icon", &InboxMessageUI::m_icon)
        .Required("iconSprites", &InboxMessageUI::m_iconSprites)
        .Required("giftIcons", &InboxMessageUI::m_giftIcons)
        .Required("gifts", &InboxMessageUI::m_gifts)
        .Required("giftTemplate", &InboxMessageUI::m_giftTemplate)
        .Required("itemTemplate", &InboxMessageUI::m_itemTemplate)
        .Required("itemContainer", &InboxMessageUI::m_itemContainer)
        .Required("propTemplate", &InboxMessageUI::m_propTemplate)
        .Required("catContainer", &InboxMessageUI::m_catContainer)
        .Required("catTemplate", &InboxMessageUI::m_catTemplate)
        .Method("OnCheckItOut", &InboxMessageUI::OnCheckItOut)
        .Method("OnCollect", &InboxMessageUI::OnCollect)
        .Method("OnDismiss", &InboxMessageUI::OnDismiss);
}

// Can run many times on one view. It does not hide the gift views of an earlier message, so
// Populate calls RemoveCollectedItems first.
void InboxMessageUI::Initialize(InboxMessagePtr message, Handle<InboxTab> tab) {
    m_message = std::move(message);
    m_tab = std::move(tab);
    const InboxMessageData& data = *m_message->Data;
    m_title->SetText(data.Title);
    m_body->SetText(data.Body);
    // ShowGifts can pause for a frame, so an earlier run may still be going. Left alone, it would
    // go on activating its gifts and adding its cats to the list cleared below.
    if (m_giftSetup) StopRoutine(m_giftSetup);
    m_giftCats.clear();
    // A gift that has been collected is gone: a message that stays for its link no longer shows it.
    const bool giftWaits = data.ShowGiftButton() && !m_message->Read;
    // Started after the clearing, because the routine appends to m_giftCats.
    m_giftSetup = giftWaits ? StartRoutine(ShowGifts()) : nullptr;
    // A link whose page has no address leads nowhere, so the message shows no button for it.
    m_linkButton->SetActive(data.ShowLinkButton() && HasDestination(data.ExternalLink));
    m_collectButton->SetActive(giftWaits);
    m_dismissButton->SetActive(data.ShowDismissButton());
    // The server's number picks an icon only when there is one.
    const bool known = data.Icon >= 0 && data.Icon < std::ssize(m_iconSprites);
    // With three sprites, icon 2 picks the third, while 3 or -1 falls back to the first.
    m_icon->SetSprite(m_iconSprites.empty() ? nullptr : m_iconSprites[known ? data.Icon : 0]);
    m_lastDrawnSecond = -1;
    UpdateTimer();
}

// Hides every pooled gift view and the containers, but keeps the pools. ShowGifts then activates
// just as many views as the new message needs.
void InboxMessageUI::RemoveCollectedItems() {
    for (const auto& view : m_amountViews) view->Object().SetActive(false);
    for (const auto& view : m_itemViews) view->Object().SetActive(false);
    for (const auto& view : m_propDisplays) view->Object().SetActive(false);
    for (const auto& view : m_catViews) view->Object().SetActive(false);
    m_itemContainer->SetActive(false);
    m_catContainer->SetActive(false);
    m_gifts->SetActive(false);
}

namespace {

// The view at `used` of the pool, made from the template when there is none yet and activated. A copy beside its
// template stands after the copies made before it, so that each kind keeps its place in the row.
template <class T>
T& NextView(std::vector<Handle<T>>& pool, std::size_t& used, const Handle<T>& original, Handle<SceneObject> parent) {
    if (used == pool.size()) {
        const bool beside = parent == original->Object().Parent();
        // With the template at index 2, the first copy goes to 3 and the second to 4. A copy for
        // another parent keeps the place that Instantiate gave it.
        const int after = pool.empty() ? original->Object().SiblingIndex() : pool.back()->Object().SiblingIndex();
        pool.push_back(Instantiate(original, parent));
        if (beside) pool.back()->Object().SetSiblingIndex(after + 1);
    }
    // The caller's counter starts at zero for each message, so the pool is handed out from its
    // front again.
    T& view = *pool[used++];
    view.Object().SetActive(true);
    return view;
}

}  // namespace

// Builds the gift row in the order currencies, items, cats, taking views from the pools by one
// counter per kind. It also gathers the cats that OnCollect later passes to the tab.
Routine InboxMessageUI::ShowGifts() {
    // Lives until the routine ends, pauses included, so that the collect button cannot pass on a
    // half-filled cat list.
    const EnableInputScope blocked(false, "Instantiate inboxgifts", true);
    std::size_t amounts = 0, items = 0, props = 0, cats = 0;
    // Keeps the message alive across the pauses, since `data` refers into it and m_message may be
    // replaced meanwhile.
    const InboxMessagePtr message = m_message;
    const InboxMessageData& data = *message->Data;
    // Stays hidden until something is found to show, so a gift without valid content leaves no
    // empty row.
    m_gifts->SetActive(false);
    const Handle<SceneObject> beside = m_giftTemplate->Object().Parent();
    const int currencies[] = {data.SoftCurrency, data.PremiumCurrency, data.EnergyAmount};
    for (std::size_t i = 0; i < std::size(currencies); ++i) {
        // Amounts and icons share their index. With amounts 0, 50, 5 and only two icons, just the
        // 50 shows, with the second icon.
        if (currencies[i] <= 0 || i >= m_giftIcons.size()) continue;
        NextView(m_amountViews, amounts, m_giftTemplate, beside).Show(currencies[i], m_giftIcons[i]);
        m_gifts->SetActive(true);
    }
    const auto& table = BalancingManager::Get<ItemBalancingData>();
    // The amount reaches only the prop cells; other items are shown without it.
    for (const auto& [itemID, amount] : data.Items.value_or(std::vector<std::pair<int, int>>{})) {
        const auto item = table.GetItemFromID(itemID);
        if (!item) {
            Log::Warning(LogID::FOMO, "No item found in ItemBalancingData with id: {0}", itemID);
            co_await NextFrame();
            continue;
        }
        m_gifts->SetActive(true);
        // Of the item types above 100, only furniture's own are props: stickers and tickets have numbers there too.
        if (item->CheckItemIsOfType(ItemTypeID::Furniture)) {
            m_itemContainer->SetActive(true);
            NextView(m_propDisplays, props, m_propTemplate, m_itemContainer).Init(item, amount);
        } else {
            NextView(m_itemViews, items, m_itemTemplate, m_itemTemplate->Object().Parent()).Show(item);
        }
    }
    if (!data.GiftCats) co_return;
    for (const std::string& catID : *data.GiftCats) {
        if (catID.empty()) continue;
        const auto cat = BalancingManager::Get<CatCustomBalancingData>().GetData(catID);
        const CatPtr shown = cat ? CatData::FromCustom(*cat) : nullptr;
        m_gifts->SetActive(true);
        m_catContainer->SetActive(true);
        NextView(m_catViews, cats, m_catTemplate, m_catContainer).Show(shown);
        // An unknown id adds a null too, so an entry stands for each id that got a card.
        m_giftCats.push_back(shown);
    }
}

void InboxMessageUI::OnUpdate() {
    // Compares whole seconds, so the text is rebuilt about once a second and not on every frame.
    if (m_message && Utils::GetServerTime().ToUnixSeconds() != m_lastDrawnSecond) UpdateTimer();
}

void InboxMessageUI::UpdateTimer() {
    if (!m_message) return;
    const DateTime now = Utils::GetServerTime();
    m_lastDrawnSecond = now.ToUnixSeconds();
    const double left = (m_message->EndTime - now).TotalSeconds();
    m_timer->SetText(Utils::GetTimeString(left, true, true));
    // Strictly below zero, matching the test in Populate: a message whose end is exactly now still
    // stays. The call comes last because populating may hide this view or give it another message.
    if (left < 0 && m_tab) m_tab->MessageExpired(m_message->ID);
}

// A link without an address of its own is a page behind the publisher's short links.
void InboxMessageUI::OnCheckItOut() {
    const std::string& link = m_message->Data->ExternalLink;
    if (IsWholeAddress(link)) return Utils::OpenURL(link);
    OutsideLinks::Open(OutsideLinks::ShortLink(link));
}

void InboxMessageUI::OnCollect() {
    if (m_tab && m_message) m_tab->CollectGift(m_message, m_giftCats);
}

void InboxMessageUI::OnDismiss() {
    if (m_tab && m_message) m_tab->DismissMessage(m_message->ID);
}

void InboxTab::Describe(Type<InboxTab>& type) {
    type.Base<ASettingsTab>()
        .Required("listContainer", &InboxTab::m_listContainer)
        .Required("noMessages", &InboxTab::m_noMessages)
        .Required("template", &InboxTab::m_template);
}

void InboxTab::OnEnable() {
    ASettingsTab::OnEnable();
    // The messages' texts are the server's, so a change of language while the tab is open asks for them again.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &InboxTab::Refresh);
    Refresh();
}

void InboxTab::OnDisable() {
    // Pairs with the subscription in OnEnable; otherwise a language change would refresh a closed
    // tab.
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this);
    ASettingsTab::OnDisable();
}

void InboxTab::Refresh() {
    const auto& inbox = GameContext::Instance()->InboxManager;
    // Null without an inbox, or when the inbox returns no operation to wait for; a single listing
    // is enough then.
    auto refresh = inbox ? inbox->RefreshMessagesInCurrentLanguage() : nullptr;
    if (refresh) {
        StartRoutine(WaitForThenPopulate(std::move(refresh)));
    } else {
        Populate();
    }
}

// Rebuilds the whole list from the inbox's present state. It may be called at any time, since it
// reuses the views from the first one on and hides those left over.
void InboxTab::Populate() {
    const auto& inbox = GameContext::Instance()->InboxManager;
    if (!inbox || inbox->Messages().empty()) {
        m_noMessages->SetActive(true);
        m_listContainer->SetActive(false);
        for (const auto& view : m_views) view->Object().SetActive(false);
        return;
    }
    // Expired messages leave first, so that none removes itself while the list is built.
    const DateTime now = Utils::GetServerTime();
    // The ids are gathered first because removing a message while walking the inbox's list would
    // disturb the loop.
    std::vector<int> expired;
    for (const auto& message : inbox->Messages()) {
        if (message->EndTime < now) expired.push_back(message->ID);
    }
    for (const int id : expired) inbox->RemoveByID(id);

    std::size_t used = 0;
    for (const auto& message : inbox->Messages()) {
        // A message held back here takes no view, which is why `used` is counted apart from the
        // messages.
        if (!InboxManager::ShowMessage(*message)) continue;
        if (used == m_views.size()) m_views.push_back(Instantiate(m_template, m_listContainer));
        const auto& view = m_views[used++];
        view->Object().SetActive(true);
        // Must come before Initialize, which may start ShowGifts; the other way round, it could
        // hide the new gifts.
        view->RemoveCollectedItems();
        view->Initialize(message, this);
    }
    // Looks at what is shown, not at what the inbox holds: if ShowMessage refuses every message,
    // the empty notice appears.
    m_noMessages->SetActive(used == 0);
    m_listContainer->SetActive(used > 0);
    for (std::size_t i = used; i < m_views.size(); ++i) m_views[i]->Object().SetActive(false);
    inbox->SetAllMessagesToSeen();
}

void InboxTab::MessageExpired(int id) {
    if (const auto& inbox = GameContext::Instance()->InboxManager) inbox->RemoveByID(id);
    Populate();
}

void InboxTab::CollectGift(const InboxMessagePtr& message, std::vector<CatPtr> giftCats) {
    const auto& inbox = GameContext::Instance()->InboxManager;
    if (!inbox) return;
    // Kept on the tab because the first Populate in WaitForThenPopulate initialises the views
    // again, which clears their own lists.
    m_giftCats = std::move(giftCats);
    StartRoutine(WaitForThenPopulate(inbox->CollectGift(message)));
}

void InboxTab::DismissMessage(int id) {
    if (const auto& inbox = GameContext::Instance()->InboxManager)
        StartRoutine(WaitForThenPopulate(inbox->DismissMessage(id)));
}

// Lists the messages at once, waits for the operation, then lists them again with whatever it
// changed. Refresh, collecting and dismissing all share it.
Routine InboxTab::WaitForThenPopulate(AsyncOperationPtr<> operation) {
    Populate();
    co_await NextFrame();
    {
        // The braces end the input block as soon as the operation is done, before the frame is
        // refreshed and the cats are announced.
        const EnableInputScope blocked(false, "InboxTab, WaitForThenPopulate", true);
        co_await operation;
    }
    // As when the inventory changes: its counters and the currencies.
    if (const auto& frame = GameContext::Instance()->Frame) {
        frame->RefreshInventoryUI();
        frame->RefreshCurrencies();
    }
    if (IInboxNews::OnCatRewarded().HasSubscribers()) {
        // Walks a copy, because a subscriber may cause another collection that replaces m_giftCats
        // during the loop.
        for (const CatPtr& cat : std::vector(m_giftCats)) IInboxNews::OnCatRewarded().Raise(cat);
    }
    Populate();
}
