#pragma once

#include <map>
#include <optional>
#include <unordered_map>

#include "engine/base/Event.h"
#include "game/model/UserEnergy.h"
#include "game/model/UserIVI.h"
#include "game/model/Wallet.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/GuestCatData.h"

template <class T>
struct Sorter;

/// The player as the game server last reported them: their cats, wallet, energies, level and limits. The
/// `VOSKUserManager` makes it at the first login, feeds it every message and raises the events that views follow.
class VOSKUser {
public:
    using Cats = std::vector<CatPtr>;
    using GeneMap = std::map<GeneType, int>;
    using GuestMap = std::map<int, std::shared_ptr<GuestCatData>>;

    enum class RehomeError {
        None,
        LastMaleAdult,
        LastFemaleAdult,
        LastMaleKitten,
        LastFemaleKitten,
        IsBreeding,
        IsStarterCat
    };

    struct GenderTotals {
        int Females = 0;
        int Others = 0;
    };

    /// The game context's record; null before the first login.
    static VOSKUser* Current();

    /// The server's one-time requests, raised as the player's record is read. Each feature acts on its own flag.
    struct MigrationFlags {
        /// The new-user flow is to be skipped, from its start.
        bool SkipLinearNUF = false;
        /// The photo feed is to be emptied and fetched again; its cache is already gone.
        bool RefreshPhotoCache = false;
        /// The unlocked features are to be checked again.
        bool CheckFeatures = false;
    };
    static Event<MigrationFlags>& OnMigrationFlags();

    static Event<CatPtr>& OnCatUpdated();
    static Event<>& OnGuestCatUpdated();

    VOSKUser() = default;
    VOSKUser(const VOSKUser&) = delete;
    ~VOSKUser() { StopWaitingForDailyLogin(); }

    // The "user" message.

    void Load(const Json::Object& user);

    const std::string& SocialProfileName() const { return m_socialProfileName; }
    int SocialProfileIconIndex() const { return m_socialProfileIconIndex; }
    int PopulationLimit() const { return m_populationLimit; }
    int GuestCatLimit() const { return m_guestCatLimit; }
    /// An object, or null when the server sent none.
    const Json& Stats() const { return m_stats; }
    std::optional<DateTime> FirstLoginTime() const { return m_firstLoginTime; }
    const std::vector<int>& ClaimedLocationGiftBoxIDs() const { return m_claimedLocationGiftBoxIDs; }
    const std::vector<std::string>& ClaimedChapterRewards() const { return m_claimedChapterRewards; }

    /// Whether the server has asked for the linear part of the new-user flow to be skipped.
    bool GetSkipLinearNUF() const { return m_skipLinearNUF; }
    void ClearSkipLinearNUFFlag();

    int ClaimedDailyRewardDay() const { return m_claimedDailyRewardDay; }
    bool ClaimedBonusDailyReward() const { return m_claimedBonusDailyReward; }
    std::optional<DateTime> DailyRewardTimestamp() const;
    const std::shared_ptr<TimeModel>& DailyRewardTimeModel() const { return m_dailyRewardTimeModel; }
    bool CanCollectDailyReward() const { return !m_dailyRewardTimeModel || m_dailyRewardTimeModel->IsComplete(); }
    static void LaunchDailyLogin();
    /// Queues the calendar after that much real time, or at once.
    void QueueDailyLoginUpsell(int64_t seconds);

    // What the player has to spend.

    void UpdateWallet(const Json::Object& wallet) { m_wallet.emplace(wallet); }
    void UpdateEnergy(const Json::Array& energies) { m_energy.Load(energies); }
    void UpdateIVI(const Json& charges) { m_userIVI.Load(charges); }

    /// Null until the first "wallet" message.
    const ::Wallet* Wallet() const { return m_wallet ? &*m_wallet : nullptr; }
    ::Wallet* Wallet() { return m_wallet ? &*m_wallet : nullptr; }
    UserEnergy& Energy() { return m_energy; }
    const UserEnergy& Energy() const { return m_energy; }
    ::UserIVI& UserIVI() { return m_userIVI; }
    const ::UserIVI& UserIVI() const { return m_userIVI; }

    // Level. The player sees experience as followers.

    /// True when the level has changed. A level that the table lacks is logged, and changes nothing.
    bool UpdateXP(const Json::Object& xp);

    int UserLevel() const { return m_userLevel; }
    int UserXPTowardsNextLevel() const { return m_userXPTowardsNextLevel; }
    int TotalFollowers() const;
    bool IsMaxLevel() const;
    int MaxCatLevel() const { return m_maxCatLevel; }
    int MaxFurnitureLevel() const { return m_maxFurnitureLevel; }
    const std::vector<int>& ClaimedUserLevelRewards() const { return m_claimedUserLevelRewards; }

    // Cats. Each is in `AllCats` and in at most one of the five lists after it.

    static int GetCatID(const Json& cat);
    /// Loads the cat in place and files it. Returns its id.
    int UpdateCat(const Json& cat);
    void UpdateCatList(const Json::Array& cats, bool removeMissingCats);
    void RemoveCat(const CatData& cat);

    const Cats& AllCats() const { return m_allCats; }
    const Cats& OwnedCats() const { return m_ownedCats; }
    const Cats& RehomedCats() const { return m_rehomedCats; }
    const Cats& LitterCats() const { return m_litterCats; }
    const Cats& CurrentGuestCatsCatData() const { return m_currentGuestCats; }
    const Cats& ExpiredGuestCats() const { return m_expiredGuestCats; }
    /// The visitors in the server's order; the special guest among them only when asked for.
    Cats GetVisitingCats(bool includeSpecialGuest) const;
    /// The visitor who stays for good, or null while the server names none.
    CatPtr SpecialGuestCat() const;
    /// Null for an id that the player does not know.
    CatPtr GetCat(int catID) const;
    /// The one with the lowest id.
    const CatPtr& FirstCat() const { return m_firstCat; }

    /// Sorts the owned cats' own list, stably, so that every later reader of `OwnedCats` sees that order.
    void SortOwnedCats(const Sorter<CatData>& sorter);
    int GetOwnedCatCount() const { return static_cast<int>(m_ownedCats.size()); }
    GenderTotals GetTotalCatsOfGender(bool includeKittens) const;
    bool GetDoCatsHaveActiveSkill() const;
    bool AllCatsBusy() const;
    /// The player must keep a cat of each sex among `catsToAssess`, which is by default all that they own.
    bool CanRehome(const CatData& cat, RehomeError& error, const Cats* catsToAssess = nullptr) const;

    /// The owned kittens whose growing up the player has not seen yet.
    const Cats& KittenCats() const { return m_kittenCats; }
    void ForgetKitten(const CatData& cat);
    /// Whether a kitten is due. Its screen then opens as soon as the player is at home.
    bool CheckKittens() const;
    static Routine GrowUpKitten(CatPtr kitten);

    // Visitors' stays, by cat id.

    void UpdateGuestCat(const Json& guest);
    void UpdateGuestCatList(const Json::Array& guests);
    void DeleteGuestCat(const Json& catID);
    void AddGuestCat(const std::shared_ptr<GuestCatData>& guest) { m_guestCats[guest->ID()] = guest; }

    const GuestMap& GuestCats() const { return m_guestCats; }
    /// The special guest's stay, which the server sends apart from the others'.
    const std::shared_ptr<GuestCatData>& SpecialGuestCatData() const { return m_specialGuestCat; }
    void UpdateSpecialGuestCat(const Json& guest);
    /// Whether a visitor who is still here should have left.
    bool CheckForExpiredGuestCats() const;

    // Genes. One is new when no owned or rehomed cat carried it before the message that brought it.

    const std::vector<int>& OwnedGenes() const { return m_ownedGenes; }
    const std::vector<int>& OwnedGeneTags() const { return m_ownedGeneTags; }
    /// Gathers `OwnedGenes` and `OwnedGeneTags` anew, leaving out the genes of one cat.
    void CasheOwnedGenes(int ignoreID = -1);
    void GetOwnedGenes(int ignoreID);
    void CasheOwnedTags();

    GeneMap GetNewGenesForCat(int catID) const;
    /// The new genes of each cat, as they were when it first arrived.
    const std::map<int, GeneMap>& CachedCatGenes() const { return m_cachedCatGenes; }
    void CacheNewCatGene(int catID, GeneMap genes) { m_cachedCatGenes.try_emplace(catID, std::move(genes)); }
    void CacheNewCatNewGenes(const Json& cat);
    /// Nothing in the first list is new.
    void CacheNewCatGroupGenes(const Json::Array& cats);
    void ClearNewGeneCache() { m_cachedCatGenes.clear(); }

private:
    struct FiledCat {
        std::shared_ptr<CatData> cat;
        Cats* list = nullptr;
        bool isListedAsKitten = false;
    };

    void LoadDailyLogin(const Json::Object& user);
    void LoadMigrationData(const Json::Object& user);
    void StopWaitingForDailyLogin();

    Cats* ListFor(const CatData& cat);
    void File(FiledCat& filed);
    void RemoveCats(const std::function<bool(int catID)>& shouldRemove);
    void LoadGuestCat(const Json& guest);

    std::string m_socialProfileName;
    int m_socialProfileIconIndex = 0;
    int m_populationLimit = 0;
    int m_guestCatLimit = 0;
    Json m_stats;
    std::optional<DateTime> m_firstLoginTime;
    std::vector<int> m_claimedLocationGiftBoxIDs;
    std::vector<std::string> m_claimedChapterRewards;
    bool m_skipLinearNUF = false;

    int m_claimedDailyRewardDay = -1;
    bool m_claimedBonusDailyReward = true;
    std::shared_ptr<TimeModel> m_dailyRewardTimeModel;
    RoutineHandle m_dailyLoginRoutine;

    std::optional<::Wallet> m_wallet;
    UserEnergy m_energy;
    ::UserIVI m_userIVI;

    int m_userLevel = 1;
    int m_userXPTowardsNextLevel = 0;
    int m_maxCatLevel = 1;
    int m_maxFurnitureLevel = 1;
    std::vector<int> m_claimedUserLevelRewards;

    std::unordered_map<int, FiledCat> m_catsByID;
    Cats m_allCats, m_ownedCats, m_rehomedCats, m_litterCats, m_currentGuestCats, m_expiredGuestCats, m_kittenCats;
    CatPtr m_firstCat;
    GuestMap m_guestCats;
    std::shared_ptr<GuestCatData> m_specialGuestCat;

    std::vector<int> m_ownedGenes;
    std::vector<int> m_ownedGeneTags;
    std::map<int, GeneMap> m_cachedCatGenes;
};
