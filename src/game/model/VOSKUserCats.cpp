// The player's cats, visitors and genes.

#include <unordered_set>

#include "engine/base/Strings.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/params/KittenGrowUpParams.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/model/VOSKUser.h"
#include "game/model/sorters/Sorter.h"
#include "lib/backend/core/Helpers.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/ui/flow/FlowManager.h"

namespace Helpers = Ombrel::Solvane::Helpers;

namespace {

using RehomeError = VOSKUser::RehomeError;

Resettable<Event<CatPtr>> s_onCatUpdated;
Resettable<Event<>> s_onGuestCatUpdated;

bool IsMale(const CatData& cat) {
    return cat.CatSex() == CatSex::Male;
}

/// A kitten may go while any other cat of its sex stays, but an adult only while another adult does.
bool IsLastOfItsSex(const CatData& cat, const VOSKUser::Cats& cats) {
    // Sex is compared only as male or not male. For an adult only other adults count, while for a
    // kitten cats of any age count.
    const auto couldReplace = [&](const CatPtr& other) {
        return IsMale(*other) == IsMale(cat) && (cat.IsKitten() || !other->IsKitten());
    };
    // The count takes in the cat itself, so 1 means that nobody could replace it. With one adult
    // male and one male kitten, the adult counts 1 and must stay, while the kitten counts 2 and
    // may go.
    return cat.CatSex() != CatSex::None && std::ranges::count_if(cats, couldReplace) <= 1;
}

// The starter is taken to be the male with the lowest id in the list, so the answer depends on
// which list is passed.
bool IsFirstMale(const CatData& cat, const VOSKUser::Cats& cats) {
    int lowestID = std::numeric_limits<int>::max();
    for (const CatPtr& other : cats) {
        if (IsMale(*other)) lowestID = std::min(lowestID, other->ID());
    }
    return cat.ID() == lowestID;
}

RehomeError FindRehomeError(const CatData& cat, const VOSKUser::Cats& cats, int userLevel) {
    // The first reason found is the one reported: breeding comes before being the last of a sex,
    // and that before being the starter.
    if (cat.IsBreeding()) return RehomeError::IsBreeding;
    if (IsLastOfItsSex(cat, cats)) {
        if (IsMale(cat)) return cat.IsKitten() ? RehomeError::LastMaleKitten : RehomeError::LastMaleAdult;
        return cat.IsKitten() ? RehomeError::LastFemaleKitten : RehomeError::LastFemaleAdult;
    }
    const bool keepsStarter = userLevel < BalancingSettings::Current().StartingValues.StartingRehomeLevel;
    return keepsStarter && IsFirstMale(cat, cats) ? RehomeError::IsStarterCat : RehomeError::None;
}

// A kitten without a growth timer is not due. The kitten flag is checked again here because a
// grown cat can still stand in `m_kittenCats`.
bool IsDueToGrowUp(const CatPtr& cat) {
    const auto& growth = cat->KittenGrowthTimeModel();
    return !cat->Rehomed() && cat->IsKitten() && growth && growth->IsComplete();
}

// Polled by `GrowUpKitten`. The home screen must exist before it is compared, or a missing screen
// could match a missing view.
bool IsPlayerAtHome() {
    const auto flow = FlowManager::Instance();
    const auto& home = GameContext::Instance()->SanctuaryScreen;
    return !flow->IsTransitioning() && home && flow->CurrentView().GetTracked() == home.GetTracked();
}

}  // namespace

Event<CatPtr>& VOSKUser::OnCatUpdated() {
    return *s_onCatUpdated;
}

Event<>& VOSKUser::OnGuestCatUpdated() {
    return *s_onGuestCatUpdated;
}

int VOSKUser::GetCatID(const Json& cat) {
    return Helpers::ValueOr(cat, "id", -1);
}

int VOSKUser::UpdateCat(const Json& cat) {
    const int id = GetCatID(cat);
    // Creates an empty entry for an unknown id. A known cat keeps its `CatData` object, so whoever
    // holds the pointer sees the new values.
    FiledCat& filed = m_catsByID[id];
    if (!filed.cat) {
        filed.cat = std::make_shared<CatData>();
        m_allCats.push_back(filed.cat);
    }
    // Must run before `File`, which picks the list from the type, rehomed flag and kitten flag
    // read here.
    filed.cat->Load(cat);
    if (!m_firstCat || id < m_firstCat->ID()) m_firstCat = filed.cat;
    File(filed);
    // Raised once the cat is in its new list, so listeners find the lists up to date.
    OnCatUpdated().Raise(filed.cat);
    return id;
}

// Names the one list that a cat belongs to besides `m_allCats` and `m_kittenCats`. Null means that
// its type has no list. `File` compares the returned addresses to see whether a cat has moved.
VOSKUser::Cats* VOSKUser::ListFor(const CatData& cat) {
    switch (cat.CatType()) {
        case CatData::Type::UserOwned: return cat.Rehomed() ? &m_rehomedCats : &m_ownedCats;
        case CatData::Type::GuestCat: return cat.Rehomed() ? &m_expiredGuestCats : &m_currentGuestCats;
        case CatData::Type::LitterCat: return &m_litterCats;
        default: return nullptr;
    }
}

void VOSKUser::File(FiledCat& filed) {
    Cats* const list = ListFor(*filed.cat);
    // Stands before the early return below, so that a cat already among the owned ones can still
    // be listed as a kitten. The flag prevents a second entry. Growing up does not take the cat
    // out of `m_kittenCats`; leaving the owned cats does.
    if (list == &m_ownedCats && filed.cat->IsKitten() && !filed.isListedAsKitten) {
        m_kittenCats.push_back(filed.cat);
        filed.isListedAsKitten = true;
    }
    if (list == filed.list) return;
    // An owned kitten that is rehomed moves from `m_ownedCats` to `m_rehomedCats`, and must leave
    // the kitten list too, or `CheckKittens` would go on visiting it.
    if (filed.list == &m_ownedCats) ForgetKitten(*filed.cat);
    if (filed.list) std::erase(*filed.list, filed.cat);
    if (list) list->push_back(filed.cat);
    filed.list = list;
}

void VOSKUser::UpdateCatList(const Json::Array& cats, bool removeMissingCats) {
    std::unordered_set<int> listed;
    for (const Json& cat : cats) listed.insert(UpdateCat(cat));
    // With 1, 2 and 3 held and a packet of 2 and 4, cat 4 is added and 1 and 3 go. Guests and
    // litter cats that are not listed go as well, and an empty packet removes them all.
    if (removeMissingCats) RemoveCats([&](int catID) { return !listed.contains(catID); });
}

void VOSKUser::RemoveCat(const CatData& cat) {
    // The id is copied because `cat` may be destroyed during the removal, when the last pointer to
    // it is dropped.
    RemoveCats([removedID = cat.ID()](int catID) { return catID == removedID; });
}

// The lists and the index have to be cleared together. A cat left only in `m_catsByID` would still
// be found by `GetCat`, and `UpdateCat` would not put it back into `m_allCats`. The predicate is
// asked several times about one id, so its answer must not change.
void VOSKUser::RemoveCats(const std::function<bool(int catID)>& shouldRemove) {
    for (Cats* list : {&m_allCats, &m_ownedCats, &m_rehomedCats, &m_litterCats, &m_currentGuestCats,
                       &m_expiredGuestCats, &m_kittenCats}) {
        std::erase_if(*list, [&](const CatPtr& cat) { return shouldRemove(cat->ID()); });
    }
    std::erase_if(m_catsByID, [&](const auto& entry) { return shouldRemove(entry.first); });
}

CatPtr VOSKUser::GetCat(int catID) const {
    if (const auto filed = m_catsByID.find(catID); filed != m_catsByID.end()) return filed->second.cat;
    Log::Info(LogID::CORE, "Couldn't find cat with ID: {0}", catID);
    return nullptr;
}

VOSKUser::GenderTotals VOSKUser::GetTotalCatsOfGender(bool includeKittens) const {
    GenderTotals totals;
    for (const CatPtr& cat : m_ownedCats) {
        if (cat->IsKitten() && !includeKittens) continue;
        // A cat without a sex is counted under `Others`, along with the males.
        ++(cat->CatSex() == CatSex::Female ? totals.Females : totals.Others);
    }
    return totals;
}

bool VOSKUser::GetDoCatsHaveActiveSkill() const {
    return std::ranges::any_of(m_ownedCats, [](const CatPtr& cat) { return cat->Level() > 1; });
}

void VOSKUser::SortOwnedCats(const Sorter<CatData>& sorter) {
    // Reorders the shared list itself. Cats that the sorter ranks as equal keep their present
    // order.
    std::ranges::stable_sort(m_ownedCats, sorter);
}

bool VOSKUser::AllCatsBusy() const {
    // Also true when the player owns no cats.
    return std::ranges::none_of(m_ownedCats, &CatData::FreeToPerformAction);
}

bool VOSKUser::CanRehome(const CatData& cat, RehomeError& error, const Cats* catsToAssess) const {
    // `error` is written on success too, as `None`. A list given in `catsToAssess` should contain
    // the cat, since the test for the last of a sex counts it.
    error = FindRehomeError(cat, catsToAssess ? *catsToAssess : m_ownedCats, m_userLevel);
    return error == RehomeError::None;
}

void VOSKUser::ForgetKitten(const CatData& cat) {
    const auto filed = m_catsByID.find(cat.ID());
    if (filed == m_catsByID.end()) return;
    // Clears the flag and tests its old value in one step, so the list is searched only for a cat
    // that is in it, and `File` can list the cat again later.
    if (std::exchange(filed->second.isListedAsKitten, false)) std::erase(m_kittenCats, filed->second.cat);
}

bool VOSKUser::CheckKittens() const {
    // Searches from the back, so the kitten listed last goes first. One call starts at most one
    // routine.
    const auto due = std::find_if(m_kittenCats.rbegin(), m_kittenCats.rend(), IsDueToGrowUp);
    if (due == m_kittenCats.rend()) return false;
    CoroutineManager::Instance()->StartRoutine(GrowUpKitten(*due));
    return true;
}

// The pointer is taken by value, so the coroutine's frame keeps the cat alive while it waits for
// the player to come home.
Routine VOSKUser::GrowUpKitten(CatPtr kitten) {
    co_await WaitUntil(IsPlayerAtHome);
    FlowManager::Instance()->Trigger("GoToKittenGrowUp", std::make_shared<KittenGrowUpParams>(kitten->ID()));
}

// Raises no event, so that `UpdateGuestCatList` can load many guests and announce them once.
void VOSKUser::LoadGuestCat(const Json& guest) {
    auto& record = m_guestCats[GuestCatData::GetId(guest)];
    if (!record) record = std::make_shared<GuestCatData>();
    record->Load(guest);
}

void VOSKUser::UpdateGuestCat(const Json& guest) {
    LoadGuestCat(guest);
    OnGuestCatUpdated().Raise();
}

void VOSKUser::UpdateGuestCatList(const Json::Array& guests) {
    // Guests absent from the new list disappear, and those that stay get fresh records.
    m_guestCats.clear();
    for (const Json& guest : guests) LoadGuestCat(guest);
    OnGuestCatUpdated().Raise();
}

void VOSKUser::DeleteGuestCat(const Json& catID) {
    // The id may arrive as text or as a number. If neither can be read, nothing is erased and no
    // event is raised.
    const auto id = catID.IsString() ? Strings::ParseInt(catID.AsString()) : Helpers::ToNumber<int>(catID);
    if (!id) {
        Log::Error(LogID::SERVER_API, "Unable to cast {0} to int", catID.ToString());
        return;
    }
    m_guestCats.erase(*id);
    OnGuestCatUpdated().Raise();
}

void VOSKUser::UpdateSpecialGuestCat(const Json& guest) {
    // The record is reused only for the same guest. Another id gets a new object, so holders of
    // the old record do not see it turn into a different guest.
    if (!m_specialGuestCat || m_specialGuestCat->ID() != GuestCatData::GetId(guest)) {
        m_specialGuestCat = std::make_shared<GuestCatData>();
    }
    m_specialGuestCat->Load(guest);
    OnGuestCatUpdated().Raise();
}

CatPtr VOSKUser::SpecialGuestCat() const {
    if (!m_specialGuestCat) return nullptr;
    // The special guest's record holds only the visit; the cat itself is looked up by id. The
    // result is null if that cat is not among the current guests, for example once it has moved to
    // the expired ones.
    const auto found = std::ranges::find(m_currentGuestCats, m_specialGuestCat->ID(), &CatData::ID);
    return found == m_currentGuestCats.end() ? nullptr : *found;
}

VOSKUser::Cats VOSKUser::GetVisitingCats(bool includeSpecialGuest) const {
    // A copy, so filtering it leaves `m_currentGuestCats` untouched.
    Cats visitors = m_currentGuestCats;
    if (!includeSpecialGuest && m_specialGuestCat) {
        std::erase_if(visitors, [&](const CatPtr& cat) { return cat->ID() == m_specialGuestCat->ID(); });
    }
    return visitors;
}

bool VOSKUser::CheckForExpiredGuestCats() const {
    return std::ranges::any_of(m_currentGuestCats, [](const CatPtr& cat) {
        const auto stay = cat->GuestData();
        // A guest with no record of its stay counts as expired, while one whose record has no
        // leave time does not.
        return !stay || (stay->GuestCatLeaveTime() && stay->GuestCatLeaveTime()->IsComplete());
    });
}

void VOSKUser::CasheOwnedGenes(int ignoreID) {
    GetOwnedGenes(ignoreID);
    CasheOwnedTags();
}

void VOSKUser::GetOwnedGenes(int ignoreID) {
    using enum GeneType;
    m_ownedGenes.clear();
    // Genes of rehomed cats still count as owned, so they are not announced as new again. Tags, by
    // contrast, are gathered from the owned cats alone.
    for (const Cats* list : {&m_ownedCats, &m_rehomedCats}) {
        for (const CatPtr& cat : *list) {
            if (cat->ID() == ignoreID) continue;
            for (const GeneType type : {Pattern, Body, Eyes, PrimaryColour, SecondaryColour, Personality}) {
                if (const GenePtr gene = cat->Genes().GetGene(type)) ListUtils::AddIfNotExist(m_ownedGenes, gene->ID);
            }
        }
    }
}

void VOSKUser::CasheOwnedTags() {
    m_ownedGeneTags.clear();
    for (const CatPtr& cat : m_ownedCats) CatGenes::GetUniqueTags(m_ownedGeneTags, cat->GetCatTags());
}

VOSKUser::GeneMap VOSKUser::GetNewGenesForCat(int catID) const {
    const CatPtr cat = GetCat(catID);
    if (!cat) return {};
    GeneMap genes;
    for (const GeneType type : CatGenes::GetTypeList()) {
        const GenePtr gene = cat->Genes().GetGeneDataOfType(type);
        // Compares with the genes as last cached, so this has to run before `CasheOwnedGenes`
        // takes in the cat's own genes.
        if (gene && !ListUtils::ContainsValue(m_ownedGenes, gene->ID)) genes[type] = gene->ID;
    }
    return genes;
}

void VOSKUser::CacheNewCatNewGenes(const Json& cat) {
    // The genes are read from the filed cat and not from this message, so `UpdateCat` must have
    // run first.
    const int id = GetCatID(cat);
    CacheNewCatGene(id, GetNewGenesForCat(id));
}

void VOSKUser::CacheNewCatGroupGenes(const Json::Array& cats) {
    // With nothing cached yet, as on the first list, every gene would pass for a new one.
    if (m_ownedGenes.empty()) return;
    for (const Json& cat : cats) CacheNewCatNewGenes(cat);
}
