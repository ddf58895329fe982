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
class IBreedingStalls;
class IFrame;
class IItemBadges;
class ILoginInbox;
class IPhotoRequirements;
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
/// has been destroyed, so nothing needs to clear one. This header only declares the classes: include the ones you use.
struct GameContext {
    /// Never null.
    static GameContext* Instance();

    Handle<::FrameScreen> Frame;
    /// The same frame, as the view kit sees it.
    Handle<::IFrame> FrameView;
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
    /// The same manager, as the cats' data asks it.
    Handle<::IBreedingStalls> BreedingStalls;
    Handle<::BreedingPairDataManager> BreedingPairDataManager;
    Handle<::PhotoManager> PhotoManager;
    Handle<::GeneDatabase> GeneDatabase;
    Handle<::InboxManager> InboxManager;
    /// The same inbox, as logging in needs it.
    Handle<::ILoginInbox> LoginInbox;
    Handle<::InventoryManager> InventoryManager;
    Handle<::GachaManager> GachaManager;
    Handle<::FOMOManager> FOMOManager;
    Handle<::RemoteConfigManager> RemoteConfigManager;
    Handle<::BadgingManager> BadgingManager;
    /// The same badging, as the inventory needs it.
    Handle<::IItemBadges> ItemBadges;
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
    /// The same manager, as the data and the HUD ask it.
    Handle<::IPhotoRequirements> PhotoRequirements;
    Handle<::EditClubProfilePopup> EditClubProfilePopup;
    Handle<::PhotoFeedScreen> PhotoFeedScreen;
    Handle<::RenderTextureScreen> RenderTextureScreen;
    Handle<::RoomManager> RoomManager;
    Handle<::UpsellQueueManager> UpsellQueueManager;
    Handle<::SagaMapManager> SagaMapManager;
    Handle<::StorePopup> StorePopup;
};
