/*
 * Runs a debug page with two panels: guests from the balancing tables, filtered by sex and rating,
 * and the guests visiting the player now. For the first, RefreshNewGuests joins two tables into
 * pairs and hands them to GuestCatProvider, from which the grid fills its rows. For the second,
 * RefreshCurrentGuests fills a pool of cards from the user's visiting cats, and a filled card then
 * keeps its own countdown going. OnEnable must make the provider before the first list can be
 * filled.
 */
#include "game/debug/panels/DebugGuestCatUI.h"

#include <cmath>

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/InputField.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatGenes.h"
#include "game/model/cats/CatVisuals.h"
#include "game/model/cats/GuestCatData.h"
#include "game/sanctuary/cats/portraits/CatPortraitComponent.h"
#include "lib/text/SmartText.h"
#include "lib/ui/widgets/grid/ScrollGrid.h"

VELMORA_TYPE(DebugGuestCatItemUI)
VELMORA_TYPE(DebugCurrentGuestCatItemUI)
VELMORA_TYPE(DebugGuestCatUI)

namespace {

// Whole seconds of server time; the cast drops any fraction, so 12.9 becomes 12.
std::int64_t ServerSeconds() {
    return static_cast<std::int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds());
}

}  // namespace

void DebugGuestCatItemUI::Describe(Type<DebugGuestCatItemUI>& type) {
    type.Base<ScrollGridObject>()
        .Required("name", &DebugGuestCatItemUI::m_name)
        .Required("id", &DebugGuestCatItemUI::m_id)
        .Required("costsText", &DebugGuestCatItemUI::m_costsText)
        .Required("timeInput", &DebugGuestCatItemUI::m_timeInput)
        .Required("portrait", &DebugGuestCatItemUI::m_portrait)
        .Required("rawGeneString", &DebugGuestCatItemUI::m_rawGeneString)
        .Required("sexIcon", &DebugGuestCatItemUI::m_sexIcon)
        .Required("catRating", &DebugGuestCatItemUI::m_catRating)
        .Method("RequestGuestCat", &DebugGuestCatItemUI::RequestGuestCat);
}

// Fills a row that may have shown another guest before. The texts are set first because they need
// no readable genes; the picture, rating and sex follow once the genes text has proved to be a
// JSON object.
void DebugGuestCatItemUI::Populate(const Balancing::CatGuestData& guest, const Balancing::CatCustomData& cat) {
    m_guestCatData = std::make_shared<const Balancing::CatGuestData>(guest);
    m_name->SetText(cat.Name);
    m_id->SetText(guest.CustomCatID);
    m_costsText->SetText(Format("Costs <img={0}/>", guest.UsePC ? "PREMIUM_CURRENCY" : "SOFT_CURRENCY"));
    m_timeInput->SetText(std::to_string(guest.StayTime));
    // A blank after each comma lets the text wrap.
    m_rawGeneString->SetText(Strings::Replace(cat.Genes, ",", ", "));
    // A text that is no object leaves the picture, rating and sex as the reused row had them.
    Json genesJson;
    try {
        genesJson = Json::Parse(cat.Genes);
    } catch (const std::exception&) {
        return;
    }
    // Valid JSON can still be a list or a bare number, and the genes are loaded from an object
    // only.
    if (!genesJson.IsObject()) return;
    CatGenes genes;
    genes.Load(cat.Genes);
    CatVisuals visuals;
    visuals.UpdateFrom(genes);
    m_portrait->Show(visuals);
    m_catRating->Show(cat.Rating);
    m_sexIcon->SetText(cat.Sex == CatSex::Male     ? "<img=SEX_ICON_MALE/>"
                       : cat.Sex == CatSex::Female ? "<img=SEX_ICON_FEMALE/>"
                                                   : "Error");
}

void DebugCurrentGuestCatItemUI::Describe(Type<DebugCurrentGuestCatItemUI>& type) {
    type.Required("name", &DebugCurrentGuestCatItemUI::m_name)
        .Required("timeRemaining", &DebugCurrentGuestCatItemUI::m_timeRemaining)
        .Required("utc", &DebugCurrentGuestCatItemUI::m_utc)
        .Required("expiry", &DebugCurrentGuestCatItemUI::m_expiry)
        .Required("portrait", &DebugCurrentGuestCatItemUI::m_portrait)
        .Required("sexIcon", &DebugCurrentGuestCatItemUI::m_sexIcon)
        .Method("ExpireGuestCat", &DebugCurrentGuestCatItemUI::ExpireGuestCat)
        .Method("Delete", &DebugCurrentGuestCatItemUI::Delete);
}

// Binds the card to a cat and shows it at once; OnUpdate then keeps the time current. The cat must
// not be null, as it is used without a check.
void DebugCurrentGuestCatItemUI::Populate(CatPtr cat) {
    m_cat = std::move(cat);
    Object().SetActive(true);
    m_portrait->Show(m_cat);
    m_name->SetText(m_cat->Name());
    m_guestCatData = m_cat->GuestData();
    if (m_guestCatData && m_guestCatData->GuestCatLeaveTime()) {
        // A leave time already past counts as 0, so -5 seconds shows as zero time left.
        m_remainingSeconds = std::max<std::int64_t>(0, m_guestCatData->GuestCatLeaveTime()->RemainingSeconds());
        m_timeRemaining->SetText(Utils::GetTimeString(static_cast<double>(m_remainingSeconds), true, false));
    } else {
        m_remainingSeconds = 0;
        m_timeRemaining->SetText("null");
    }
    if (m_cat->CatSex() == CatSex::Female || m_cat->CatSex() == CatSex::Male) m_sexIcon->SetText("");
}

// Hides a card that has no cat, which is the state Clear leaves behind; Populate switches the card
// on again.
void DebugCurrentGuestCatItemUI::OnUpdate() {
    if (!m_cat) {
        Object().SetActive(false);
        return;
    }
    const auto& leave = m_guestCatData ? m_guestCatData->GuestCatLeaveTime() : nullptr;
    // Without a leave time there is nothing to count down, and the text from Populate stays.
    if (!leave) return;
    const std::int64_t remaining = std::max<std::int64_t>(0, leave->RemainingSeconds());
    // The label is built again only when the number of seconds moves, say from 90 to 89, not on
    // every update.
    if (remaining != m_remainingSeconds) {
        m_remainingSeconds = remaining;
        m_timeRemaining->SetText(Utils::GetTimeString(static_cast<double>(remaining), true, false));
    }
    m_utc->SetText(std::to_string(ServerSeconds()));
    m_expiry->SetText(std::to_string(leave->FinishTimestamp()));
}

void DebugCurrentGuestCatItemUI::ExpireGuestCat() {
    Log::Info(LogID::SERVER_API, "UTC = {0}", ServerSeconds());
}

void DebugGuestCatUI::Describe(Type<DebugGuestCatUI>& type) {
    type.Base<DebugPage>()
        .Required("template", &DebugGuestCatUI::m_template)
        .Required("newGuestCatsPanel", &DebugGuestCatUI::m_newGuestCatsPanel)
        .Required("currentGuestCatsPanel", &DebugGuestCatUI::m_currentGuestCatsPanel)
        .Required("newGuestCatsButton", &DebugGuestCatUI::m_newGuestCatsButton)
        .Required("currentGuestCatsButton", &DebugGuestCatUI::m_currentGuestCatsButton)
        .Required("genderDropdown", &DebugGuestCatUI::m_genderDropdown)
        .Required("ratingDropdown", &DebugGuestCatUI::m_ratingDropdown)
        .Required("currentCatsDropdown", &DebugGuestCatUI::m_currentCatsDropdown)
        .Required("newCatsScrollGrid", &DebugGuestCatUI::m_newCatsScrollGrid)
        .Required("currentGuestTemplate", &DebugGuestCatUI::m_currentGuestTemplate)
        .Method("ShowNewGuestCats", &DebugGuestCatUI::ShowNewGuestCats)
        .Method("ShowCurrentGuestCats", &DebugGuestCatUI::ShowCurrentGuestCats)
        .Method("RefreshNewGuests", &DebugGuestCatUI::RefreshNewGuests)
        .Method("ExpireAll", &DebugGuestCatUI::ExpireAll);
}

// With sexIndex 2 and ratingIndex 3, a male cat fails the second check, a female rated 4 fails the
// last one and a female rated 3 passes.
bool DebugGuestCatUI::PassesFilters(const Balancing::CatCustomData& cat, int sexIndex, int ratingIndex) {
    if (sexIndex == 1 && cat.Sex != CatSex::Male) return false;
    if (sexIndex == 2 && cat.Sex != CatSex::Female) return false;
    return ratingIndex < 1 || cat.Rating == ratingIndex;
}

DebugGuestCatUI::GuestCatProvider::GuestCatProvider(Handle<Ombrel::UI::ScrollGrid> scrollGrid,
                                                    Handle<DebugGuestCatItemUI> rowTemplate,
                                                    std::optional<std::vector<Pair>> data)
    : m_scrolLGrid(std::move(scrollGrid)), m_template(std::move(rowTemplate)), m_data(std::move(data)) {
    // Registration waits for the constructor body, when the list and template that the grid asks
    // for are already set.
    if (m_scrolLGrid) m_scrolLGrid->SetProvider(this);
}

void DebugGuestCatUI::GuestCatProvider::UpdateData(std::vector<Pair> data) {
    // The new list must be in place before the reset, because the grid reads the count and the
    // rows back from this provider.
    m_data = std::move(data);
    if (m_scrolLGrid) m_scrolLGrid->ResetAll(true);
}

const std::vector<DebugGuestCatUI::Pair>& DebugGuestCatUI::GuestCatProvider::Data() const {
    // A lasting empty list gives the returned reference something to point at while no data has
    // been given.
    static const std::vector<Pair> none;
    return m_data ? *m_data : none;
}

void DebugGuestCatUI::GuestCatProvider::UpdateScrollGridObject(const Handle<ScrollGridObject>& cell, int index, int) {
    const auto& pairs = Data();
    // The index is checked against the list as it is now. The pair's pointers are not checked:
    // RefreshNewGuests adds a pair only when its cat was found.
    if (index < 0 || index >= static_cast<int>(pairs.size())) return;
    if (const auto row = cell.As<DebugGuestCatItemUI>()) row->Populate(*pairs[index].first, *pairs[index].second);
}

void DebugGuestCatUI::OnCreate() {
    DebugPage::OnCreate();
    // The event is reached through the user class and does not belong to this page, so OnDestroy
    // has to take the subscription back. m_subscribed keeps a page that never got this far from
    // trying.
    VOSKUser::OnGuestCatUpdated().Subscribe(this, &DebugGuestCatUI::OnGuestCatUpdated);
    m_subscribed = true;
    // The new index is ignored, since RefreshNewGuests reads both dropdowns itself and so combines
    // the two filters.
    m_genderDropdown->OnValueChanged.Subscribe(this, [this](int) { RefreshNewGuests(); });
    m_ratingDropdown->OnValueChanged.Subscribe(this, [this](int) { RefreshNewGuests(); });
    ShowNewGuestCats();
}

void DebugGuestCatUI::OnDestroy() {
    if (m_subscribed) VOSKUser::OnGuestCatUpdated().Unsubscribe(this);
}

void DebugGuestCatUI::OnEnable() {
    m_template->Object().SetActive(false);
    // Each enabling makes a new provider, which registers with the grid in its constructor, before
    // the assignment destroys the previous one.
    m_newGuestCats = std::make_unique<GuestCatProvider>(m_newCatsScrollGrid, m_template);
    RefreshNewGuests();
    RefreshCurrentGuests();
}

void DebugGuestCatUI::RefreshNewGuests() {
    // The filters are wired in OnCreate but the provider is made in OnEnable, so a filter change
    // can come before there is anything to fill.
    if (!m_newGuestCats) return;
    std::vector<Pair> pairs;
    const auto& customCats = BalancingManager::Get<CatCustomBalancingData>();
    for (const auto& guest : BalancingManager::Get<CatGuestBalancingData>().Data()) {
        const auto cat = customCats.GetData(guest->CustomCatID);
        if (cat && PassesFilters(*cat, m_genderDropdown->Value(), m_ratingDropdown->Value()))
            pairs.emplace_back(guest, cat);
    }
    m_newGuestCats->UpdateData(std::move(pairs));
}

// Reuses cards by position and adds one only when the guests outnumber them. With two cards and
// three guests, two are refilled and a third is copied; if one guest is left next time, the second
// and third are cleared and hidden, ready for reuse.
void DebugGuestCatUI::RefreshCurrentGuests() {
    // The template is on while cards are copied from it and off again at the end, so that it does
    // not appear as a guest itself.
    m_currentGuestTemplate->Object().SetActive(true);
    std::vector<std::string> options;
    const VOSKUser* user = VOSKUser::Current();
    // Without a user the list is empty, which hides all the cards and empties the dropdown.
    const VOSKUser::Cats guests = user ? user->GetVisitingCats(true) : VOSKUser::Cats{};
    for (std::size_t i = 0; i < guests.size(); ++i) {
        if (i == m_currentGuestInfoCards.size()) {
            const auto card = Instantiate(m_currentGuestTemplate, m_currentGuestTemplate->Object().Parent());
            card->Object().SetLocalScale({1, 1, 1});
            m_currentGuestInfoCards.push_back(card);
        }
        // The ID tells guests of the same name apart, as in Misty:17.
        options.push_back(guests[i]->Name() + ":" + std::to_string(guests[i]->ID()));
        m_currentGuestInfoCards[i]->Object().SetName("Guest_" + std::to_string(guests[i]->ID()));
        m_currentGuestInfoCards[i]->Populate(guests[i]);
    }
    for (std::size_t i = guests.size(); i < m_currentGuestInfoCards.size(); ++i) {
        m_currentGuestInfoCards[i]->Clear();
        m_currentGuestInfoCards[i]->Object().SetActive(false);
    }
    m_currentCatsDropdown->SetOptions(std::move(options));
    m_currentGuestTemplate->Object().SetActive(false);
}

void DebugGuestCatUI::ShowNewGuestCats() {
    // The button of the open panel is disabled, so the pair works like tabs.
    m_newGuestCatsButton->SetInteractable(false);
    m_currentGuestCatsButton->SetInteractable(true);
    m_newGuestCatsPanel->SetActive(true);
    m_currentGuestCatsPanel->SetActive(false);
}

void DebugGuestCatUI::ShowCurrentGuestCats() {
    // Picks up the guest updates that OnGuestCatUpdated passed over while this panel was hidden.
    RefreshCurrentGuests();
    m_newGuestCatsButton->SetInteractable(true);
    m_currentGuestCatsButton->SetInteractable(false);
    m_newGuestCatsPanel->SetActive(false);
    m_currentGuestCatsPanel->SetActive(true);
}

void DebugGuestCatUI::OnGuestCatUpdated() {
    if (m_currentGuestCatsPanel->IsActiveInHierarchy()) RefreshCurrentGuests();
}

void DebugGuestCatUI::ExpireAll() {
    StartRoutine(ReleaseVisitorsAsync());
}

Routine DebugGuestCatUI::ReleaseVisitorsAsync() {
    {
        // The block gives input back before the cards are refreshed. If the service returns false,
        // the routine ends here, with input released and the cards as they were.
        const EnableInputScope scope(false, "Releasing visitor", true, 0);
        if (!co_await VOSK::Online::GetService<VOSK::Online::VOSKGuestCatService>()->ReleaseAllVisitorCats()) co_return;
    }
    RefreshCurrentGuests();
}
