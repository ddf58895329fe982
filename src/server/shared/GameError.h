#pragma once

// The game server's error codes, one table for both ends: the server refuses with them and the client reads them
// back from the "error" member of a reply.
namespace VOSK::Online {

/// The codes in the "error" member of the game server's replies. The player reads the text under "error.<code>".
enum class Error {
    // General
    None = 0,
    Unknown = 1000,
    InternalError = 1001,
    BadRequest = 1003,
    ExpiredSession = 1004,
    RedisLockFailed = 1005,
    OldAppVersion = 1150,

    // Users and breeding
    InvalidUserID = 2000,
    InvalidCloudSaveID = 2001,
    BreedingNotFinished = 2010,
    MotherIsWrongSex = 2011,
    FatherIsWrongSex = 2012,
    AlreadyBreeding = 2013,
    MotherIsAtLocation = 2014,
    FatherIsAtLocation = 2015,
    AtPopulationLimit = 2016,
    StallNotBreeding = 2017,
    InvalidBreedingModifier = 2018,
    CatIsMissingGeneData = 2019,
    StallFinishedBreeding = 2020,
    NotEnoughBreedingEnergy = 2022,

    // Cat skills
    SkillNotFound = 2110,
    NoValidSkillFound = 2111,
    MultipleSkillsUsedOnSingleTag = 2112,

    // Cat locations
    CatIsBreeding = 2500,
    InvalidLocation = 2501,
    InvalidLocationReward = 2502,
    LocationIsFull = 2503,
    CatLocationTimerNotExpired = 2504,
    LocationPopulationLocked = 2505,
    CatActivityTimeNotSet = 2506,
    CatLocationBalancingDataNotFound = 2507,
    CatLocationLocked = 2508,
    CatLocationAlreadyUnlocked = 2509,
    CatLocationUserTooLowLevel = 2510,

    // Currencies
    NotEnoughSoftCurrency = 3000,
    NotEnoughPremiumCurrency = 3001,
    NotEnoughItemsForPurchase = 3003,
    NotEnoughCurrencyOrItemsForPurchase = 3004,
    NotEnoughCatXPCurrency = 3005,
    NotEnoughBreedingCurrency = 3006,

    // Player level and missions
    InvalidUserXPLevel = 3500,
    InvalidUserXPLevelReward = 3501,
    UserLevelRewardAlreadyClaimed = 3502,
    UserNotHighEnoughLevelToClaimReward = 3503,
    UserNotHighEnoughLevelToPerformAction = 3504,
    NoMissionFound = 3505,
    NoObjectivesFoundForMission = 3506,
    MissionNotComplete = 3701,
    MissionAlreadyCollected = 3702,
    MissionNotExpired = 3703,

    // Reference photos
    NoPhotosFoundForReference = 3801,
    InvalidCount = 3802,
    MissingReferenceId = 3803,
    RedisLuaScriptFailure = 3804,

    // Cat records and balancing
    BalancingDataError = 4000,
    InvalidCat = 4001,
    AlreadyAtMaxCatPopulationLimit = 4002,
    CatIsAtLocation = 4003,
    AlreadyClaimedLocationGiftBox = 4004,
    MissingWallet = 4005,
    LastMaleCat = 4006,
    LastFemaleCat = 4007,
    InvalidSkipTimer = 4008,
    InvalidSkipTimerMode = 4009,
    BalancingDataMissingKeyError = 4010,
    HiddenGenesAlreadyUnlocked = 4011,
    MissingPersonalityData = 4012,
    NUFKittenAlreadyRedeemed = 4013,

    // Daily login
    InvalidDay = 4100,
    DayAlreadyClaimed = 4101,
    NotEnoughTimePassedForDailyLoginReward = 4102,

    // Limited-time slots
    FOMOUnknownSlotType = 4600,
    FOMONoPurchasesLeft = 4601,
    FOMOSlotExpired = 4602,
    FOMONoAvailableOffers = 4603,
    FOMOCatCustomIdDoesNotExistInCatFOMO = 4604,
    FOMOItemIdDoesNotExist = 4605,
    FOMOBuyNotEnoughCurrency = 4606,
    FOMONoSlotWithIndex = 4607,
    FOMOBuySlotNoFOMOBalancingData = 4608,
    FOMOBuySlotLevelTooLow = 4609,
    FOMONoBucketBalancingData = 4610,
    FOMOUnknownCostType = 4611,
    FOMOSlotNotExpired = 4612,

    // Request signing
    MissingHash = 5000,
    MissingNonce = 5001,
    InvalidHash = 5002,

    // Inbox
    InboxMessageAlreadyRead = 6000,
    InboxNoTimeToLive = 6001,
    InboxEditNonExistentMessage = 6002,
    InboxUnknownMessageType = 6003,

    // Rewards
    InvalidRewardID = 6500,
    MissingBalancingData = 6501,

    // Inventory and items
    InvalidInventoryID = 7000,
    SellTooMany = 7001,
    SellDontOwn = 7002,
    SellNegative = 7003,
    AlreadyUpgradingInventory = 7004,
    AlreadyAtMaxInventoryLimit = 7005,
    InventoryUpgradeNotReadyYet = 7006,
    InventoryUpgradePopulationLocked = 7007,
    NoInventoryUpgradeTimerSet = 7008,
    InvalidCostsID = 7009,
    ModifierDontOwn = 7010,
    InventoryFullCannotSendCat = 7011,
    InvalidItemID = 7012,
    ItemCannotBeQuickBought = 7013,
    ItemNotOwned = 7014,
    ItemAtMaxLevel = 7015,
    ItemCannotExceedMaxLevel = 7016,
    ItemCannotLevel = 7017,
    TargetItemLevelNotFound = 7018,

    // Predefined cat records
    NoCustomCatDataFound = 7500,

    // Guest cats
    AlreadyAtMaxUserGuestCats = 7600,
    NoValidCatGuestData = 7601,

    // Gacha
    InvalidGachaDefinition = 8000,
    InvalidGachaStep = 8001,
    NoValidGachaBuckets = 8002,
    NoValidGachaBucketContent = 8003,
    InvalidGachaBucketContent = 8004,

    // Cat levels
    LevelUpPastCatLevelCap = 8100,
    TargetCatLevelNotFound = 8101,

    // Rewarded videos
    UnsuccessfulIVIPlay = 9300,
    CannotLaunchIVI = 9301,

    // Sanctuary props
    InvalidSanctuaryID = 10000,
    InvalidBlueprintID = 10001,
    InvalidPropCraft = 10002,
    PropCraftNotReady = 10003,
    BlueprintNotOwned = 10004,
    BlueprintNotEnoughShards = 10005,

    // Player snapshots (debug tools)
    UserSnapshotInvalidName = 11000,
    UserSnapshotExceededLoops = 11001,
    UserSnapshotNoChangesDetected = 11002,
    UserSnapshotBroken = 11003,

    // Photos
    InvalidItemsInPhoto = 12000,
    NotEnoughPhotoEnergy = 12001,
    InvalidCatsInPhoto = 12002,
    InvalidItemBalancing = 12003,

    // Events
    EventRequestDataMissing = 12500,
    /// An entry of a prompt while the player's last entry of it still waits for its votes.
    EventEntryStillVotedOn = 12501,

    // Photo nodes and saga map
    PhotoNodeMissingPhotoNodeData = 13000,
    PhotoNodeMissingPhotoGradingData = 13001,
    PhotoNodeMissingCatsData = 13002,
    PhotoNodeMissingItemsData = 13003,
    PhotoNodeNotFound = 13004,
    MapNodeNotUnlocked = 13005,
    SagaMapNodeNotFound = 13006,
    PhotoNodeNotMaxed = 13007,
    ChapterNotMaxed = 13008,
    ChapterRewardAlreadyClaimed = 13009,

    // Rooms
    RoomsNoRoomFoundUsingID = 14000,

    // Conversations
    ConversationMissingConversationData = 15000,
    ConversationNotFound = 15001,
    ConversationRewardAlreadyClaimed = 15002,
    /// Claimed before the moment the game shows the conversation at.
    ConversationNotReached = 15003,

    // Kittens
    CatIsAlreadyGrown = 16000,
    KittenTimerStillInProgress = 16001,
    KittenTimerAlreadyExtendedMax = 16002,

    // Missions
    MissionNotFound = 17000,
    MissionExpired = 17001,
    MissionNothingToCollect = 17002,
    ObjectiveNotFound = 17003,
    ObjectiveNotComplete = 17004,
    ObjectiveAlreadyClaimed = 17005,

    // Made by the client
    TimeOut = 1000002,
};

}  // namespace VOSK::Online
