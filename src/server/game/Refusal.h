#pragma once

#include <stdexcept>
#include <string>

namespace Server {

/// The codes with which the game server refuses a request. The client shows each under the text key "error.<code>".
enum class GameError {
    Unknown = 1000,
    InternalError = 1001,
    BadRequest = 1003,
    ExpiredSession = 1004,
    OldAppVersion = 1150,
    InvalidUserID = 2000,
    BreedingNotFinished = 2010,
    MotherIsWrongSex = 2011,
    FatherIsWrongSex = 2012,
    AlreadyBreeding = 2013,
    AtPopulationLimit = 2016,
    StallNotBreeding = 2017,
    InvalidBreedingModifier = 2018,
    StallFinishedBreeding = 2020,
    NotEnoughBreedingEnergy = 2022,
    NoValidSkillFound = 2111,
    CatIsBreeding = 2500,
    NotEnoughSoftCurrency = 3000,
    NotEnoughPremiumCurrency = 3001,
    NotEnoughItemsForPurchase = 3003,
    NotEnoughCatXPCurrency = 3005,
    NotEnoughBreedingCurrency = 3006,
    InvalidUserXPLevel = 3500,
    UserNotHighEnoughLevelToPerformAction = 3504,
    BalancingDataError = 4000,
    InvalidDay = 4100,
    DayAlreadyClaimed = 4101,
    NotEnoughTimePassedForDailyLoginReward = 4102,
    InvalidCat = 4001,
    AlreadyAtMaxCatPopulationLimit = 4002,
    LastMaleCat = 4006,
    LastFemaleCat = 4007,
    HiddenGenesAlreadyUnlocked = 4011,
    NUFKittenAlreadyRedeemed = 4013,
    MissingHash = 5000,
    MissingNonce = 5001,
    InvalidHash = 5002,
    InboxMessageAlreadyRead = 6000,
    InboxEditNonExistentMessage = 6002,
    InboxUnknownMessageType = 6003,
    InvalidRewardID = 6500,
    SellTooMany = 7001,
    SellDontOwn = 7002,
    SellNegative = 7003,
    InvalidCostsID = 7009,
    ModifierDontOwn = 7010,
    InvalidItemID = 7012,
    ItemCannotBeQuickBought = 7013,
    ItemNotOwned = 7014,
    ItemAtMaxLevel = 7015,
    ItemCannotExceedMaxLevel = 7016,
    ItemCannotLevel = 7017,
    TargetItemLevelNotFound = 7018,
    NoCustomCatDataFound = 7500,
    FOMONoPurchasesLeft = 4601,
    FOMONoSlotWithIndex = 4607,
    FOMOBuySlotLevelTooLow = 4609,
    NoValidCatGuestData = 7601,
    InvalidGachaDefinition = 8000,
    NoValidGachaBuckets = 8002,
    LevelUpPastCatLevelCap = 8100,
    TargetCatLevelNotFound = 8101,
    InvalidSanctuaryID = 10000,
    InvalidBlueprintID = 10001,
    InvalidPropCraft = 10002,
    BlueprintNotOwned = 10004,
    BlueprintNotEnoughShards = 10005,
    InvalidItemsInPhoto = 12000,
    CannotLaunchIVI = 9301,
    NotEnoughPhotoEnergy = 12001,
    InvalidCatsInPhoto = 12002,
    PhotoNodeNotFound = 13004,
    MapNodeNotUnlocked = 13005,
    SagaMapNodeNotFound = 13006,
    PhotoNodeNotMaxed = 13007,
    ChapterNotMaxed = 13008,
    ChapterRewardAlreadyClaimed = 13009,
    RoomsNoRoomFoundUsingID = 14000,
    ConversationMissingConversationData = 15000,
    ConversationNotFound = 15001,
    ConversationRewardAlreadyClaimed = 15002,
    CatIsAlreadyGrown = 16000,
    KittenTimerStillInProgress = 16001,
    KittenTimerAlreadyExtendedMax = 16002,
    MissionNotFound = 17000,
    MissionExpired = 17001,
    MissionNothingToCollect = 17002,
    ObjectiveNotFound = 17003,
    ObjectiveNotComplete = 17004,
    ObjectiveAlreadyClaimed = 17005,
};

struct Call;

/// Thrown by a handler to answer with an error. Whatever the request wrote is undone.
struct Refusal : std::runtime_error {
    Refusal(GameError error, const std::string& message) : std::runtime_error(message), code(error) {}

    /// Sends state with the error, such as the wallet that the client got wrong. `send` runs after the undoing, so that
    /// it reports what the player really has.
    Refusal Correcting(void (*send)(Call&)) && {
        sendCorrection = send;
        return *this;
    }

    GameError code;
    void (*sendCorrection)(Call&) = nullptr;
};

}  // namespace Server
