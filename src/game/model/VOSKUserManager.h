#pragma once

#include "engine/async/Task.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/balancing/CurrencyType.h"
#include "lib/backend/core/Helpers.h"
#include "lib/core/async/AsyncOperation.h"

class ProfileIconUISettings;
class UserTierUISettings;
class VOSKUser;

/// Makes the player's record from the first "user" message, hands it the game server's later ones, and tells the views
/// what has changed. It lives for the whole run, as `GameContext`'s `VOSKUserManager`.
class VOSKUserManager : public Component {
public:
    static void Describe(Type<VOSKUserManager>& type);
    /// The player has changed their club name or picture.
    static Event<>& OnProfileChanged();

    /// One of the server's statistics about the player, such as "total_breeds".
    template <class T>
    static T GetStat(std::string_view id, T defaultValue) {
        return Ombrel::Solvane::Helpers::ToTyped<T>(FindStat(id)).value_or(std::move(defaultValue));
    }

    /// Null before the first "user" message, and again after a reboot.
    const std::shared_ptr<VOSKUser>& User() const { return m_user; }
    const ::UserTierUISettings& UserTierUISettings() const { return *m_userTierUISettings; }
    const ::ProfileIconUISettings& ProfileIconUISettings() const { return *m_profileIconUISettings; }

    /// Renames the player on the back end. False when that failed.
    Task<bool> SetUserAlias(std::string socialProfileName);
    AsyncOperationPtr<bool> UpgradePopulationLimit();
    /// Only makes the wallet look poorer, until its next message.
    void SpendMockCurrency(CurrencyType currency, int amount);
    /// The next "user" message starts a new record. Until then the game context keeps the old one.
    void Reboot() { m_user = nullptr; }

    /// Before the online session, which sends the first request.
    int ExecutionOrder() const override { return -39; }

    Event<> OnUserUpdated;
    Event<> OnWalletUpdated;
    Event<> OnCatsUpdated;
    /// Raised before `OnUserXPUpdated`.
    Event<> OnUserLevelChanged;
    Event<> OnUserXPUpdated;
    Event<> OnEnergyUpdated;

private:
    static const Json& FindStat(std::string_view id);

    void OnCreate() override;
    /// For a message that needs the record. One that comes without it, or is of another kind, is dropped.
    void AddHandler(std::string message, std::optional<Json::Kind> kind, std::function<void(const Json&)> handler);

    void OnUserReceived(const Json::Object& user);
    void OnUpdateCatListFromPacket(const Json& cats, bool removeExistingCats);
    void OnCatReceived(const Json& cat);
    void OnWalletReceived(const Json& wallet);
    void OnUserXPReceived(const Json& xp);
    void OnUserEnergyReceived(const Json& energies);

    std::shared_ptr<::UserTierUISettings> m_userTierUISettings;
    std::shared_ptr<::ProfileIconUISettings> m_profileIconUISettings;

    std::shared_ptr<VOSKUser> m_user;
};
