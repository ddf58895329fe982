/*
 * Routes the game server's messages into the player's `VOSKUser` record and raises an event after
 * each change, so that views can refresh. `OnCreate` registers the handlers; "user" creates the
 * record, and the rest go through `AddHandler`, which drops them until it exists. Cat messages
 * follow a fixed sequence of updating the cats, finding their new genes and then recording the
 * owned genes. The remaining methods ask the back end for changes or read and adjust local state.
 */
#include "game/model/VOSKUserManager.h"

#include "device/ICrashReporter.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/presentation/ProfileIconUISettings.h"
#include "game/balancing/presentation/UserTierUISettings.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PlayerServices.h"
#include "game/model/VOSKUser.h"
#include "lib/backend/core/identity/UserService.h"

using VOSK::Online::MessageDispatcher;

namespace {

Resettable<Event<>> s_onProfileChanged;

// Writes the same line to the log and to the crash reporter, so a crash report can show which cat
// data came last.
void LeaveTrace(const std::string& line) {
    Log::Info(LogID::SERVER_API, "{0}", line);
    Device::ICrashReporter::Current().Log(line);
}

}  // namespace

VELMORA_TYPE(VOSKUserManager)

Event<>& VOSKUserManager::OnProfileChanged() {
    return *s_onProfileChanged;
}

void VOSKUserManager::Describe(Type<VOSKUserManager>& type) {
    type.Required("userTierUISettings", &VOSKUserManager::m_userTierUISettings)
        .Required("profileIconUISettings", &VOSKUserManager::m_profileIconUISettings);
}

void VOSKUserManager::OnCreate() {
    GameContext::Instance()->VOSKUserManager = this;

    // A reply's messages are applied in this order.
    using enum Json::Kind;
    // Registered directly, because `AddHandler` would drop it while there is no record.
    MessageDispatcher::Instance()->AddMessageHandler("user", this, &VOSKUserManager::OnUserReceived);
    // The guest records are handled ahead of the cat lists, so a visitor's stay is already known
    // when its cat is filed.
    AddHandler("user_cat_guest", Object, [this](const Json& guest) { m_user->UpdateGuestCat(guest); });
    AddHandler("user_cat_guest_list", Array, [this](const Json& list) { m_user->UpdateGuestCatList(list.AsArray()); });
    AddHandler("special_guest_cat", Object, [this](const Json& guest) { m_user->UpdateSpecialGuestCat(guest); });
    // Accepts any kind, since `DeleteGuestCat` itself reads both text and numbers.
    AddHandler("user_cat_guest_deleted", std::nullopt, [this](const Json& id) { m_user->DeleteGuestCat(id); });
    AddHandler("cat_list_modified", Array, [this](const Json& cats) { OnUpdateCatListFromPacket(cats, false); });
    AddHandler("cat_list", Array, [this](const Json& cats) { OnUpdateCatListFromPacket(cats, true); });
    AddHandler("cat", Object, [this](const Json& cat) { OnCatReceived(cat); });
    AddHandler("guest_cat", Object, [this](const Json& cat) { OnCatReceived(cat); });
    AddHandler("wallet", Object, [this](const Json& wallet) { OnWalletReceived(wallet); });
    AddHandler("user_xp", Object, [this](const Json& xp) { OnUserXPReceived(xp); });
    AddHandler("user_energy", Array, [this](const Json& energies) { OnUserEnergyReceived(energies); });
    AddHandler("user_ivi", Object, [this](const Json& charge) { m_user->UpdateIVI(charge); });
    AddHandler("user_ivi_list", Array, [this](const Json& charges) { m_user->UpdateIVI(charges); });
}

void VOSKUserManager::AddHandler(std::string message, std::optional<Json::Kind> kind,
                                 std::function<void(const Json&)> handler) {
    // Captures copies of the message name, kind and handler, because the lambda outlives this
    // call. A message of the wrong kind is dropped without a log line.
    MessageDispatcher::Instance()->AddMessageObjectHandler(message, this, [=, this](const Json& value) {
        if (!m_user) {
            Log::Warning(LogID::SERVER_API, "Dropped \"{0}\", which came before \"user\"", message);
        } else if (!kind || value.GetKind() == kind) {
            handler(value);
        }
    });
}

void VOSKUserManager::OnUserReceived(const Json::Object& user) {
    // A later "user" message reloads the same object, so pointers to it stay current. Only after
    // `Reboot` is another one made, and the game context must then be pointed at it.
    if (!m_user) m_user = std::make_shared<VOSKUser>();
    GameContext::Instance()->VOSKUser = m_user;
    m_user->Load(user);
    OnUserUpdated.Raise();
}

void VOSKUserManager::OnUpdateCatListFromPacket(const Json& cats, bool removeExistingCats) {
    LeaveTrace("Received CatList: " + cats.Dump());
    m_user->UpdateCatList(cats.AsArray(), removeExistingCats);
    // Has to come between the two calls around it. If genes 3 and 5 were owned and a new cat
    // brings 5 and 8, then 8 is new; had the owned genes been cached first, nothing would be.
    m_user->CacheNewCatGroupGenes(cats.AsArray());
    m_user->CasheOwnedGenes();
    OnCatsUpdated.Raise();
}

void VOSKUserManager::OnCatReceived(const Json& cat) {
    LeaveTrace("Received Cat: " + cat.Dump());
    m_user->UpdateCat(cat);
    // The same order as for a list: the cat must be filed already, and its genes not yet cached as
    // owned.
    m_user->CacheNewCatNewGenes(cat);
    m_user->CasheOwnedGenes();
    OnCatsUpdated.Raise();
}

void VOSKUserManager::OnWalletReceived(const Json& wallet) {
    m_user->UpdateWallet(wallet.AsObject());
    OnWalletUpdated.Raise();
}

void VOSKUserManager::OnUserXPReceived(const Json& xp) {
    // The level event depends on what `UpdateXP` returns, while the XP event follows every
    // message.
    if (m_user->UpdateXP(xp.AsObject())) OnUserLevelChanged.Raise();
    OnUserXPUpdated.Raise();
}

void VOSKUserManager::OnUserEnergyReceived(const Json& energies) {
    m_user->UpdateEnergy(energies.AsArray());
    OnEnergyUpdated.Raise();
}

const Json& VOSKUserManager::FindStat(std::string_view id) {
    // Static because a reference to it is returned, which must stay valid after the call.
    static const Json none;
    const VOSKUser* user = VOSKUser::Current();
    return user ? user->Stats()[id] : none;
}

// The name is taken by value, since the coroutine may be suspended while it is still needed.
// Without a user service the answer is false and nothing is sent.
Task<bool> VOSKUserManager::SetUserAlias(std::string socialProfileName) {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    auto* users = online->GetSolvaneService<Ombrel::Solvane::Services::UserService>();
    if (!users) co_return false;
    co_return (co_await users->ChangeCurrentUserAlias(std::move(socialProfileName))).Success;
}

AsyncOperationPtr<bool> VOSKUserManager::UpgradePopulationLimit() {
    return VOSK::Online::GetService<VOSK::Online::VOSKUserService>()->UpgradeCatPopulationLimit();
}

void VOSKUserManager::SpendMockCurrency(CurrencyType currency, int amount) {
    // Does nothing before the record and its wallet exist. Otherwise the event is raised even for
    // a currency that the wallet does not hold.
    if (!m_user || !m_user->Wallet()) return;
    m_user->Wallet()->SpendLocalCurrency(currency, amount);
    OnWalletUpdated.Raise();
}
