#pragma once

namespace Ombrel::Solvane {

/// The codes in the back end's error replies.
enum class Error {
    None = 0,
    ServiceUnavailable = 503,
    Unknown = 1000,
    InternalError = 1001,
    InvalidSession = 1100,
    ExpiredSession = 1101,
    /// The request was signed at a time too far from the server's, which the reply gives as "utc".
    ClockOutOfStep = 1102,
    OldAppVersion = 1150,
    InvalidFacebookToken = 1201,
    InvalidGoogleToken = 1210,
    ChallengeNotFound = 1301,
    ChallengeUpdateError = 1302,
    UserBanned = 5005,
    EmailAlreadyExists = 20001,
    LoginIncorrect = 20002,
    EmailNotRegistered = 20003,
    AuthTokenExpired = 20004,
    UserStateConflicted = 30001,
    RewardNotValid = 30010,
    RewardAlreadyClaimed = 30011,
    GameCenterAlreadyExists = 40001,
    LoginFailed = 50001,
    BindFailed = 50002,
    CreateAccountFailed = 50003,
    UpgradeAccountFailed = 50004,
    CodeNotFound = 60001,
    CodeUsed = 60002,
    CodeExpired = 60003,
    CodeBadJSON = 70001,
    MatchInvalidMatch = 80001,
    MatchInvalidLeaderboard = 80002,
    MatchInvalidOpponent = 80003,
    MatchInvalidResult = 80004,
    MatchIncorrectHost = 80005,
    LeaderboardScoreNotANumber = 100001,
    LeaderboardInvalid = 100002,
    MessagingRecipientNotExist = 110001,
    MessagingInvalidMarkRead = 110002,
    MessagingRecipientInvalid = 110003,
    AWSError = 120001,
    EventNotFound = 130001,
    HTTPUnhandled = 1000001,
    SolvaneTimeOut = 1000002,
};

}  // namespace Ombrel::Solvane
