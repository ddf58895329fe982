/*
 * Gives the game's `Error` enum its table of entries and turns plain numbers into its members. The
 * table is what `ErrorFromCode` searches, so the list below decides which codes keep their meaning
 * and which collapse into `Unknown`. The resulting value travels in a request's status, where
 * `None` is one of the conditions for success. A number equal to that of `None` therefore converts
 * to "no error" and not to `Unknown`.
 */
#pragma once

#include <cstdint>

#include "engine/base/Enum.h"
#include "server/shared/GameError.h"

namespace VOSK::Online {

// A member left out of this list is not found by `ErrorFromCode`, which then reports its code as
// `Unknown`, so a new error has to be added here as well. Some members are also set by `Request`
// itself, without any code from the server: `TimeOut` when an attempt ran out of time, and
// `Unknown` both when the transport failed and when a reply could not be read. `Unknown` alone
// thus does not tell what happened; `HadTransportFailure` and `IsUnreadable` on the request tell
// those two cases apart, and with both false the value came from the reply.
VELMORA_ENUM(
    Error, None, Unknown, InternalError, BadRequest, ExpiredSession, RedisLockFailed, OldAppVersion, InvalidUserID,
    InvalidCloudSaveID, BreedingNotFinished, MotherIsWrongSex, FatherIsWrongSex, AlreadyBreeding, MotherIsAtLocation,
    FatherIsAtLocation, AtPopulationLimit, StallNotBreeding, InvalidBreedingModifier, CatIsMissingGeneData,
    StallFinishedBreeding, NotEnoughBreedingEnergy, SkillNotFound, NoValidSkillFound, MultipleSkillsUsedOnSingleTag,
    CatIsBreeding, InvalidLocation, InvalidLocationReward, LocationIsFull, CatLocationTimerNotExpired,
    LocationPopulationLocked, CatActivityTimeNotSet, CatLocationBalancingDataNotFound, CatLocationLocked,
    CatLocationAlreadyUnlocked, CatLocationUserTooLowLevel, NotEnoughSoftCurrency, NotEnoughPremiumCurrency,
    NotEnoughItemsForPurchase, NotEnoughCurrencyOrItemsForPurchase, NotEnoughCatXPCurrency, NotEnoughBreedingCurrency,
    InvalidUserXPLevel, InvalidUserXPLevelReward, UserLevelRewardAlreadyClaimed, UserNotHighEnoughLevelToClaimReward,
    UserNotHighEnoughLevelToPerformAction, NoMissionFound, NoObjectivesFoundForMission, MissionNotComplete,
    MissionAlreadyCollected, MissionNotExpired, NoPhotosFoundForReference, InvalidCount, MissingReferenceId,
    RedisLuaScriptFailure, BalancingDataError, InvalidCat, AlreadyAtMaxCatPopulationLimit, CatIsAtLocation,
    AlreadyClaimedLocationGiftBox, MissingWallet, LastMaleCat, LastFemaleCat, InvalidSkipTimer, InvalidSkipTimerMode,
    BalancingDataMissingKeyError, HiddenGenesAlreadyUnlocked, MissingPersonalityData, NUFKittenAlreadyRedeemed,
    InvalidDay, DayAlreadyClaimed, NotEnoughTimePassedForDailyLoginReward, FOMOUnknownSlotType, FOMONoPurchasesLeft,
    FOMOSlotExpired, FOMONoAvailableOffers, FOMOCatCustomIdDoesNotExistInCatFOMO, FOMOItemIdDoesNotExist,
    FOMOBuyNotEnoughCurrency, FOMONoSlotWithIndex, FOMOBuySlotNoFOMOBalancingData, FOMOBuySlotLevelTooLow,
    FOMONoBucketBalancingData, FOMOUnknownCostType, FOMOSlotNotExpired, MissingHash, MissingNonce, InvalidHash,
    InboxMessageAlreadyRead, InboxNoTimeToLive, InboxEditNonExistentMessage, InboxUnknownMessageType, InvalidRewardID,
    MissingBalancingData, InvalidInventoryID, SellTooMany, SellDontOwn, SellNegative, AlreadyUpgradingInventory,
    AlreadyAtMaxInventoryLimit, InventoryUpgradeNotReadyYet, InventoryUpgradePopulationLocked,
    NoInventoryUpgradeTimerSet, InvalidCostsID, ModifierDontOwn, InventoryFullCannotSendCat, InvalidItemID,
    ItemCannotBeQuickBought, ItemNotOwned, ItemAtMaxLevel, ItemCannotExceedMaxLevel, ItemCannotLevel,
    TargetItemLevelNotFound, NoCustomCatDataFound, AlreadyAtMaxUserGuestCats, NoValidCatGuestData,
    InvalidGachaDefinition, InvalidGachaStep, NoValidGachaBuckets, NoValidGachaBucketContent, InvalidGachaBucketContent,
    LevelUpPastCatLevelCap, TargetCatLevelNotFound, UnsuccessfulIVIPlay, CannotLaunchIVI, InvalidSanctuaryID,
    InvalidBlueprintID, InvalidPropCraft, PropCraftNotReady, BlueprintNotOwned, BlueprintNotEnoughShards,
    UserSnapshotInvalidName, UserSnapshotExceededLoops, UserSnapshotNoChangesDetected, UserSnapshotBroken,
    InvalidItemsInPhoto, NotEnoughPhotoEnergy, InvalidCatsInPhoto, InvalidItemBalancing, EventRequestDataMissing,
    EventEntryStillVotedOn, PhotoNodeMissingPhotoNodeData, PhotoNodeMissingPhotoGradingData, PhotoNodeMissingCatsData,
    PhotoNodeMissingItemsData, PhotoNodeNotFound, MapNodeNotUnlocked, SagaMapNodeNotFound, PhotoNodeNotMaxed,
    ChapterNotMaxed, ChapterRewardAlreadyClaimed, RoomsNoRoomFoundUsingID, ConversationMissingConversationData,
    ConversationNotFound, ConversationRewardAlreadyClaimed, ConversationNotReached, CatIsAlreadyGrown,
    KittenTimerStillInProgress, KittenTimerAlreadyExtendedMax, MissionNotFound, MissionExpired, MissionNothingToCollect,
    ObjectiveNotFound, ObjectiveNotComplete, ObjectiveAlreadyClaimed, TimeOut)

/// `Unknown` for a number that is not a member.
Error ErrorFromCode(std::int64_t code);

}  // namespace VOSK::Online
