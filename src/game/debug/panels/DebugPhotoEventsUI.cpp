#include "game/debug/panels/DebugPhotoEventsUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/debug/services/DebugServices.h"
#include "game/events/ScheduledEventManager.h"
#include "game/events/photo/PhotoEventManager.h"
#include "game/events/photo/PhotoEventViews.h"
#include "game/events/photo/PvpHubScreen.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/items/InventoryManager.h"
#include "lib/text/SmartText.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

VELMORA_TYPE(DebugPhotoEventsEntry)
VELMORA_TYPE(DebugPhotoEventsUI)
VELMORA_TYPE(DebugGiveItemsOnClick)

void DebugPhotoEventsEntry::Describe(Type<DebugPhotoEventsEntry>& type) {
    type.Base<ScrollGridObject>().Required("eventPhotoComposite", &DebugPhotoEventsEntry::m_eventPhotoComposite);
}

void DebugPhotoEventsEntry::Show(std::shared_ptr<UserEventPhoto> photo) {
    m_lastPhoto = std::move(photo);
    m_eventPhotoComposite->Show(m_lastPhoto);
}

DebugPhotoEventsUI::PhotoEventsProvider::PhotoEventsProvider(DebugPhotoEventsUI& parent) : m_parent(parent) {
    if (m_parent.Grid()) m_parent.Grid()->SetProvider(this);
}

void DebugPhotoEventsUI::PhotoEventsProvider::UpdateData(const std::vector<std::shared_ptr<UserEventPhoto>>& photos) {
    m_photosToDisplay = photos;
    if (m_parent.Grid()) m_parent.Grid()->ResetAll();
}

Handle<ScrollGridObject> DebugPhotoEventsUI::PhotoEventsProvider::ScrollGridTemplate(int) {
    return m_parent.EntryTemplate();
}

void DebugPhotoEventsUI::PhotoEventsProvider::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index,
                                                                     int) {
    if (const auto entry = cell.As<DebugPhotoEventsEntry>(); entry && index >= 0 && index < ScrollGridObjectCount())
        entry->Show(m_photosToDisplay[index]);
}

void DebugPhotoEventsUI::Describe(Type<DebugPhotoEventsUI>& type) {
    type.Base<DebugPage>()
        .Required("scrollGrid", &DebugPhotoEventsUI::m_scrollGrid)
        .Required("scrollGridTemplate", &DebugPhotoEventsUI::m_scrollGridTemplate)
        .Required("addTokensText", &DebugPhotoEventsUI::m_addTokensText)
        .Method("RefreshEvents", &DebugPhotoEventsUI::RefreshEvents)
        .Method("RefreshAmount", &DebugPhotoEventsUI::RefreshAmount)
        .Method("OpenLeaderboard", &DebugPhotoEventsUI::OpenLeaderboard);
}

void DebugPhotoEventsUI::OnEnable() {
    m_provider = std::make_unique<PhotoEventsProvider>(*this);
    RefreshEvents();
}

void DebugPhotoEventsUI::RefreshEvents() {
    const auto& events = GameContext::Instance()->PhotoEventManager;
    m_provider->UpdateData(events ? events->EventPhotoData() : std::vector<std::shared_ptr<UserEventPhoto>>{});
    RefreshAmount();
}

void DebugPhotoEventsUI::RefreshAmount() {
    const auto& inventory = GameContext::Instance()->InventoryManager;
    m_addTokensText->SetText(
        Format("+50, Current: {0}", inventory ? inventory->GetItemQuantity(ItemCurrency::EventEnergy) : 0));
}

void DebugPhotoEventsUI::OpenLeaderboard() {
    PvpHubScreen::OpenDebugLeaderboard();
}

void DebugGiveItemsOnClick::Describe(Type<DebugGiveItemsOnClick>& type) {
    type.Required("item", &DebugGiveItemsOnClick::m_item)
        .Required("amount", &DebugGiveItemsOnClick::m_amount)
        .Method("Give", &DebugGiveItemsOnClick::Give);
}

void DebugGiveItemsOnClick::Give() {
    if (m_item >= 0 && m_amount != 0) StartRoutine(GiveRoutine(m_item, m_amount));
}

Routine DebugGiveItemsOnClick::GiveRoutine(int item, int amount) {
    {
        const EnableInputScope scope(false, "Debug give items", true, 0.5f);
        // Added to what the player holds; the reply's inventory message brings the new quantity.
        co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugInventoryService>()->ChangeInventory({{item, amount}});
    }
    if (const auto page = GetComponentInParent<DebugPhotoEventsUI>(Inactive::Include)) page->RefreshAmount();
}
