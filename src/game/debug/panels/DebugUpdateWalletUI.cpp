/*
 * Shows the player's balances and posts new amounts for chosen currencies. The buttons that set
 * amounts share one path: Changes turns the rows into a map of currency names and amounts, and
 * UpdateRoutine sends it with input held by a scope. The balances shown come from the current
 * user's wallet, so a change appears when the user manager reports a wallet update, which fills
 * the rows again, or when the page is next enabled.
 */
#include "game/debug/panels/DebugUpdateWalletUI.h"

#include <charconv>

#include "engine/assets/Type.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/controls/Toggle.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "lib/core/StringUtils.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugUpdateWalletItemUI)
VELMORA_TYPE(DebugUpdateWalletUI)

using Ombrel::Core::StringUtils::FormatThousandSeperator;
using VOSK::Online::GetService;

namespace {

/// A whole number of 0 or more, or none.
std::optional<int> Amount(std::string_view text) {
    int value = 0;
    // The end check makes the whole text count: "1000" gives 1000, while "1,000" and "12x" stop
    // early and give none. Empty text and numbers too large for an int come back as errors.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

/// A million coins is enough to try anything; the server holds no more than the client counts.
constexpr int Heaps = 1'000'000;

}  // namespace

void DebugUpdateWalletItemUI::Describe(Type<DebugUpdateWalletItemUI>& type) {
    type.Optional("currencyType", &DebugUpdateWalletItemUI::m_currencyType)
        .Required("label", &DebugUpdateWalletItemUI::m_label)
        .Required("currentText", &DebugUpdateWalletItemUI::m_currentText)
        .Required("inputField", &DebugUpdateWalletItemUI::m_inputField)
        .Required("toggle", &DebugUpdateWalletItemUI::m_toggle)
        .Method("PlusLotsOnClick", &DebugUpdateWalletItemUI::PlusLotsOnClick);
}

// Without a user or a wallet the balance counts as 0. Running this again discards a typed amount
// and clears the toggle.
void DebugUpdateWalletItemUI::Init() {
    m_label->SetText(EnumName(m_currencyType));
    const VOSKUser* user = VOSKUser::Current();
    const Wallet* wallet = user ? user->Wallet() : nullptr;
    m_currentAmount = wallet ? wallet->Get(m_currencyType) : 0;
    m_currentText->SetText(FormatThousandSeperator(m_currentAmount));
    m_toggle->SetIsOnWithoutNotify(false);
    // Written without thousand separators, since Amount would reject them when the field is read
    // back.
    m_inputField->SetText(std::to_string(m_currentAmount));
}

// Counts up from the stored amount and not from the typed text: a balance of 250 becomes 1250,
// then 2250, and typing in between is overwritten. The toggle still decides whether the row is
// sent.
void DebugUpdateWalletItemUI::PlusLotsOnClick() {
    m_currentAmount += 1'000;
    m_inputField->SetText(std::to_string(m_currentAmount));
}

bool DebugUpdateWalletItemUI::ApplyValue() const {
    return m_toggle->IsOn();
}

void DebugUpdateWalletUI::Describe(Type<DebugUpdateWalletUI>& type) {
    type.Base<DebugPage>()
        .Required("currenciesUI", &DebugUpdateWalletUI::m_currenciesUI)
        .Required("frameRefreshPausedText", &DebugUpdateWalletUI::m_frameRefreshPausedText)
        .Method("RefreshWalletOnCLick", &DebugUpdateWalletUI::RefreshWalletOnCLick)
        .Method("UpdateOnClick", &DebugUpdateWalletUI::UpdateOnClick)
        .Method("InstantHeapsOnClick", &DebugUpdateWalletUI::InstantHeapsOnClick)
        .Method("All0OnClick", &DebugUpdateWalletUI::All0OnClick)
        .Method("CloseOnClick", &DebugUpdateWalletUI::CloseOnClick);
}

// A given amount overrides the text fields, and allRows overrides the toggles. With neither, a
// ticked row reading "500" is taken, while one reading "12x" or one not ticked is left out. If two
// rows share a currency, the later one wins.
std::map<std::string, int> DebugUpdateWalletUI::Changes(const std::vector<Handle<DebugUpdateWalletItemUI>>& rows,
                                                        bool allRows, std::optional<int> amount) {
    std::map<std::string, int> changes;
    for (const auto& row : rows) {
        if (!row || !Wallet::Holds(row->Currency()) || (!allRows && !row->ApplyValue())) continue;
        const auto value = amount ? amount : Amount(row->GetInputField()->Text());
        if (value) changes[EnumName(row->Currency())] = *value;
    }
    return changes;
}

void DebugUpdateWalletUI::OnCreate() {
    DebugPage::OnCreate();
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        // InitRows serves as the handler, so a wallet update from any source also resets typed
        // amounts and toggles.
        users->OnWalletUpdated.Subscribe(this, &DebugUpdateWalletUI::InitRows);
        m_subscribed = true;
    }
}

void DebugUpdateWalletUI::OnDestroy() {
    const auto* context = GameContext::Instance();
    if (m_subscribed && context && context->VOSKUserManager)
        context->VOSKUserManager->OnWalletUpdated.Unsubscribe(this);
}

void DebugUpdateWalletUI::OnEnable() {
    InitRows();
}

void DebugUpdateWalletUI::InitRows() {
    for (const auto& row : m_currenciesUI)
        if (row) row->Init();
}

void DebugUpdateWalletUI::OnUpdate() {
    if (const auto& frame = GameContext::Instance()->Frame)
        m_frameRefreshPausedText->SetText(frame->PauseCurrencyRefresh() ? "True" : "False");
}

// Nothing here waits for the reply; the rows change through OnWalletUpdated.
void DebugUpdateWalletUI::RefreshWalletOnCLick() {
    GetService<VOSK::Online::VOSKWalletService>()->GetWallet();
}

void DebugUpdateWalletUI::UpdateOnClick() {
    StartRoutine(UpdateRoutine(Changes(m_currenciesUI, false, std::nullopt)));
}

void DebugUpdateWalletUI::InstantHeapsOnClick() {
    StartRoutine(UpdateRoutine(Changes(m_currenciesUI, true, Heaps)));
}

void DebugUpdateWalletUI::All0OnClick() {
    StartRoutine(UpdateRoutine(Changes(m_currenciesUI, true, 0)));
}

// The map is taken by value so that the coroutine owns it during the wait, after the click handler
// has returned.
Routine DebugUpdateWalletUI::UpdateRoutine(std::map<std::string, int> changes) {
    // With no row ticked or no readable amount there is nothing to set, so no request is made.
    if (changes.empty()) co_return;
    const EnableInputScope scope(false, "Debug update wallet", true, 0.5f);
    co_await GetService<VOSK::Online::VOSKDebugWalletService>()->UpdateWallet(changes);
}
