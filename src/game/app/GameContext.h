#pragma once

#include <memory>

#include "engine/base/Handle.h"

class AchievementManager;
class AnalyticsManager;
class BadgingManager;
class BreedingManager;
class BreedingPairDataManager;
class CatSpawnManager;
class ConversationManager;
class EditClubProfilePopup;
class FOMOManager;
class FilterManager;
class FrameScreen;
class GachaManager;
class GeneDatabase;
class ITutorialProgress;
class InboxManager;
class InventoryManager;
class ItemManager;
class MissionManager;
class MissionToastUI;
class Nursery3DScreen;
class NurseryScreen;
class OnlineServicesManager;
class PhotoCustomiseScreen;
class PhotoEventManager;
class PhotoFeedManager;
class PhotoFeedScreen;
class PhotoManager;
class PhotoNodeSelectScreen;
class PhotoRequirementManager;
class PhotoSubmitScreen;
class RemoteConfigManager;
class RenderTextureScreen;
class RewardManager;
class RewardPopup;
class RoomManager;
class SagaMapManager;
class SagaMapScreen;
class Sanctuary3DScreen;
class SanctuaryCameraManager;
class SanctuaryManager;
class SanctuaryPropSpawner;
class SanctuaryScreen;
class ScheduledEventManager;
class SocialCommentsManager;
class StorePopup;
class StringReplacementManager;
class UpsellQueueManager;
class VOSKUser;
class VOSKUserManager;

namespace Game::Features {
class FeatureManager;
}

namespace VOSK::Online {
class VOSKServiceManager;
}

/// How the game's features find each other. Each long-lived manager or screen writes itself into its slot when it comes
/// to life: `GameContext::Instance()->BreedingManager = this;`. A slot is false until then, and again once its object
/// has been destroyed, so nothing needs to clear one. This header only declares the classes: include the ones you use,
/// or reach one through an interface with `AsInterface`.
struct GameContext {
    /// Never null.
    static GameContext* Instance();

    Handle<::FrameScreen> Frame;
    /// What only the tutorial can tell; see `TutorialGate`.
    Handle<::ITutorialProgress> Tutorial;
    Handle<::Sanctuary3DScreen> Sanctuary3DScreen;
    Handle<::Nursery3DScreen> Nursery3D;
    Handle<::SanctuaryScreen> SanctuaryScreen;
    Handle<::SagaMapScreen> SagaMapScreen;
    Handle<::PhotoNodeSelectScreen> PhotoNodeSelectScreen;
    Handle<Game::Features::FeatureManager> FeatureManager;
    Handle<::OnlineServicesManager> OnlineServicesManager;
    Handle<VOSK::Online::VOSKServiceManager> VOSKServiceManager;
    Handle<::VOSKUserManager> VOSKUserManager;
    std::shared_ptr<::VOSKUser> VOSKUser;
    Handle<::ItemManager> ItemManager;
    Handle<::RewardManager> RewardManager;
    Handle<::NurseryScreen> NurseryScreen;
    Handle<::BreedingManager> BreedingManager;
    Handle<::BreedingPairDataManager> BreedingPairDataManager;
    Handle<::PhotoManager> PhotoManager;
    Handle<::GeneDatabase> GeneDatabase;
    Handle<::InboxManager> InboxManager;
    Handle<::InventoryManager> InventoryManager;
    Handle<::GachaManager> GachaManager;
    Handle<::FOMOManager> FOMOManager;
    Handle<::RemoteConfigManager> RemoteConfigManager;
    Handle<::BadgingManager> BadgingManager;
    Handle<::AnalyticsManager> AnalyticsManager;
    Handle<::SanctuaryManager> SanctuaryManager;
    Handle<::CatSpawnManager> CatSpawnManager;
    Handle<::SanctuaryPropSpawner> SanctuaryPropSpawner;
    Handle<::SanctuaryCameraManager> SanctuaryCameraManager;
    Handle<::ConversationManager> ConversationManager;
    Handle<::MissionManager> MissionManager;
    Handle<::FilterManager> FilterManager;
    Handle<::MissionToastUI> MissionToast;
    Handle<::StringReplacementManager> StringReplacementManager;
    Handle<::ScheduledEventManager> ScheduledEventManager;
    Handle<::PhotoEventManager> PhotoEventManager;
    Handle<::AchievementManager> AchievementManager;
    Handle<::SocialCommentsManager> SocialCommentsManager;
    Handle<::RewardPopup> RewardPopup;
    Handle<::PhotoSubmitScreen> PhotoSubmitScreen;
    Handle<::PhotoCustomiseScreen> PhotoCustomiseScreen;
    Handle<::PhotoFeedManager> PhotoFeedManager;
    Handle<::PhotoRequirementManager> PhotoRequirementManager;
    Handle<::EditClubProfilePopup> EditClubProfilePopup;
    Handle<::PhotoFeedScreen> PhotoFeedScreen;
    Handle<::RenderTextureScreen> RenderTextureScreen;
    Handle<::RoomManager> RoomManager;
    Handle<::UpsellQueueManager> UpsellQueueManager;
    Handle<::SagaMapManager> SagaMapManager;
    Handle<::StorePopup> StorePopup;
};

/// What a slot holds, through an interface that its class implements, so that a folder below the class can use it
/// without including it: `AsInterface<IFrame>(GameContext::Instance()->Frame)`. False while the slot is, or when the
/// object does not implement the interface.
template <class Interface, class T>
Handle<Interface> AsInterface(const Handle<T>& slot) {
    return dynamic_cast<Interface*>(slot.GetTracked());
}
