/*
 * Turns photo messages from the game server into records, keeps the raw objects of the signed-in
 * player's photos for the profile, and holds one image slot per photo id. Start-up loads the list
 * from the profile, or else asks the server, whose replies arrive through the message handlers.
 * Both ways lead through `Unpack`, which replaces or appends a record, and then `Sort`; a message
 * also rewrites the profile and raises `OnPhotoDataUpdated`. Images take their own path:
 * `TryGetPhoto` reserves a slot and starts `Render`, which fills it if it is still there.
 */
#include "game/photo/feed/PhotoFeedManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/PhotoServices.h"
#include "game/model/VOSKUser.h"
#include "game/photo/record/PhotoFeedGenerator.h"
#include "game/progression/SagaMapManager.h"
#include "lib/backend/core/identity/User.h"
#include "lib/storage/PlayerPrefKeys.h"
#include "lib/storage/PlayerProfile.h"

using namespace VOSK::Online;

VELMORA_TYPE(PhotoFeedManager)

namespace {

int IdOf(const Json& photo) {
    return photo["id"].IntOr(-1);
}

// Gives -1 when nobody is signed in. `Unpack` therefore rejects a negative owner before it
// compares, or a record with the owner -1 would count as the player's own.
std::int64_t SignedInPlayer() {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    return online && online->SolvaneUser() ? online->SolvaneUser()->SolvaneID : -1;
}

}  // namespace

void PhotoFeedManager::OnCreate() {
    GameContext::Instance()->PhotoFeedManager = this;
    VOSKUser::OnMigrationFlags().Subscribe(this, [this](const VOSKUser::MigrationFlags& flags) {
        if (!flags.RefreshPhotoCache) return;
        ClearAll();
        ForceRedownloadPhotoFeed();
    });
    // Before the saga's handlers, which look up each node's best photo among these.
    auto* dispatcher = MessageDispatcher::Instance();
    dispatcher->AddMessageHandler("user_photo", this, &PhotoFeedManager::OnPhotoReceived);
    dispatcher->AddMessageHandler("photo_received", this, &PhotoFeedManager::OnPhotoReceived);
    dispatcher->AddMessageHandler("photo_list_received", this, &PhotoFeedManager::OnPhotoListReceived);
}

void PhotoFeedManager::OnFirstFrame() {
    if (const auto& saga = GameContext::Instance()->SagaMapManager) {
        // The saga keeps these functions and may call them after this component is gone, so they
        // test a handle: without the manager there is no score and the list is not ready.
        const Handle<PhotoFeedManager> self(this);
        saga->PhotoScore = [self](int photoID) -> std::optional<int> {
            const PhotoDataPtr photo = self ? self->GetPhoto(photoID) : nullptr;
            return photo ? std::optional(photo->Score()) : std::nullopt;
        };
        saga->PhotoListReady = [self] { return self && self->Initialised(); };
    }
    StartRoutine(StartUp());
}

Routine PhotoFeedManager::StartUp() {
    co_await WaitUntil([] {
        const auto& online = GameContext::Instance()->OnlineServicesManager;
        return online && online->Ready();
    });
    // A failed request still ends the start-up: the list fills from later messages.
    if (!LoadCache()) co_await GetPhotoFeed();
    m_initialised = true;
}

Routine PhotoFeedManager::GetPhotoFeed() {
    co_await GetService<VOSKPhotoFeedService>()->GetPhotoFeed();
}

void PhotoFeedManager::ForceRedownloadPhotoFeed() {
    StartRoutine(GetPhotoFeed());
}

void PhotoFeedManager::ReloadCashe() {
    if (!LoadCache()) StartRoutine(GetPhotoFeed());
}

// A linear search, since the list is not always in id order: the feed screen sorts it by date.
PhotoDataPtr PhotoFeedManager::GetPhoto(int photoID) const {
    const auto found = std::ranges::find(m_allPhotoData, photoID, &PhotoData::ID);
    return found == m_allPhotoData.end() ? nullptr : *found;
}

std::shared_ptr<Texture> PhotoFeedManager::TryGetPhoto(const PhotoDataPtr& data) {
    if (!data) return nullptr;
    // A slot is absent, null while a render is awaited, or filled. For id 7 the first call inserts
    // null and starts the render; later calls find the null slot and return null without starting
    // another; once `Render` has filled it they return the image.
    const auto [entry, added] = m_photoStorage.try_emplace(data->ID());
    if (!added && entry->second) return entry->second;
    if (added) StartRoutine(Render(data));
    return nullptr;
}

Routine PhotoFeedManager::Render(PhotoDataPtr data) {
    auto* generator = PhotoFeedGenerator::Instance();
    if (!generator) co_return;
    // The generator serves a record that is already queued with the job it has.
    const AsyncOperationPtr<std::shared_ptr<Texture>> job = generator->RenderPhoto(data);
    const std::shared_ptr<Texture> image = co_await job;
    // Images that were flushed meanwhile are not wanted any more.
    const auto entry = m_photoStorage.find(data->ID());
    // The slot is looked up after the wait because it can be erased during it. One that `AddPhoto`
    // has filled by then keeps that image.
    if (image && entry != m_photoStorage.end() && !entry->second) entry->second = image;
}

std::shared_ptr<Texture> PhotoFeedManager::FindPhoto(const PhotoDataPtr& data) const {
    const auto entry = data ? m_photoStorage.find(data->ID()) : m_photoStorage.end();
    return entry == m_photoStorage.end() ? nullptr : entry->second;
}

void PhotoFeedManager::CancelPhoto(const PhotoDataPtr& data) {
    if (!data) return;
    const auto entry = m_photoStorage.find(data->ID());
    // Only a null slot has a render to give up. Erasing it lets the next `TryGetPhoto` start
    // again; if the generator refuses, the slot stays for `Render` to fill.
    if (entry == m_photoStorage.end() || entry->second) return;
    auto* generator = PhotoFeedGenerator::Instance();
    // One that is being rendered is let be: its picture is nearly there.
    if (generator && generator->CancelPhoto(data->ID())) m_photoStorage.erase(entry);
}

void PhotoFeedManager::ReleasePhoto(const PhotoDataPtr& data) {
    if (!data) return;
    // A render still awaited keeps its place, so that it is not asked for twice.
    const auto entry = m_photoStorage.find(data->ID());
    if (entry != m_photoStorage.end() && entry->second) m_photoStorage.erase(entry);
}

void PhotoFeedManager::AddPhoto(const PhotoData& data, std::shared_ptr<Texture> image) {
    m_photoStorage[data.ID()] = std::move(image);
}

void PhotoFeedManager::FlushPhotoCache() {
    m_photoStorage.clear();
}

void PhotoFeedManager::ClearAll() {
    m_allPhotoData.clear();
    // The raw array and the id set are cleared together: an id left in the set would make `Unpack`
    // keep that photo out of the array, and so out of the profile.
    m_photoCache.clear();
    m_photoIDCache.clear();
    m_photoStorage.clear();
}

bool PhotoFeedManager::LoadCache() {
    const std::string text = PlayerProfile::GetString(PlayerPrefKeys::PHOTO_CACHE);
    if (text.empty()) return false;
    Json photos;
    try {
        photos = Json::Parse(text);
    } catch (const std::exception& error) {
        Log::Warning(LogID::PHOTO, "The photo cache cannot be read, so the photos are asked for again: {0}",
                     error.what());
        return false;
    }
    if (!photos.IsArray() || photos.Elements().empty()) return false;
    m_photoIDCache.clear();
    m_photoCache.clear();
    for (const Json& photo : photos.Elements()) Unpack(photo);
    // In the order that a photo message leaves them, so that whatever counts along the list finds the same photos.
    Sort();
    return true;
}

void PhotoFeedManager::WriteCache() {
    PlayerProfile::SetString(PlayerPrefKeys::PHOTO_CACHE, Json(m_photoCache).Dump());
    PlayerProfile::Save();
}

void PhotoFeedManager::OnPhotoReceived(const Json::Object& photo) {
    Unpack(Json(photo));
    WriteCache();
    Sort();
    OnPhotoDataUpdated.Raise();
}

// A whole list costs one write and one event, and records that it lacks stay. The nodes come last
// because `PhotoScore` finds its scores through `GetPhoto`, which needs the new records in place.
void PhotoFeedManager::OnPhotoListReceived(const Json::Array& photos) {
    for (const Json& photo : photos) Unpack(photo);
    WriteCache();
    Sort();
    OnPhotoDataUpdated.Raise();
    if (const auto& saga = GameContext::Instance()->SagaMapManager) {
        for (const auto& node : saga->UserSagaMapNodes()) node->FindBestSubmittedPhoto(saga->PhotoScore);
    }
}

void PhotoFeedManager::Unpack(const Json& raw) {
    if (!raw.IsObject()) {
        Log::Warning(LogID::PHOTO, "A photo is not an object, and is skipped");
        return;
    }
    if (raw["photo_data"].StringOr().size() > MAX_CACHED_PHOTO_BYTES) {
        Log::Warning(LogID::PHOTO, "Photo {0} is too large to be one of ours, and is skipped", IdOf(raw));
        return;
    }
    const std::shared_ptr<PhotoData> record = PhotoData::FromData(raw);
    if (!record) return;

    const int id = record->ID();
    if (const auto held = std::ranges::find(m_allPhotoData, id, &PhotoData::ID); held != m_allPhotoData.end()) {
        *held = record;
        // The raw copy has to follow the record, or the next write would store the old one.
        // Another player's photo has no raw copy, so finding none is normal.
        const auto cached = std::ranges::find(m_photoCache, id, IdOf);
        if (cached != m_photoCache.end()) *cached = raw;
        return;
    }
    m_allPhotoData.push_back(record);
    // The insertion is the last test, so an id enters the set only when its raw object is stored
    // too.
    if (record->SolvaneID() >= 0 && record->SolvaneID() == SignedInPlayer() && m_photoIDCache.insert(id).second) {
        m_photoCache.push_back(raw);
    }
}

void PhotoFeedManager::Sort() {
    std::ranges::sort(m_allPhotoData, std::greater(), &PhotoData::ID);
}
