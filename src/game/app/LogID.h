/*
 * Gives the log calls a shared set of category constants, so that a caller names its category by
 * identifier and the text stands in one place.
 */
#pragma once

#include "lib/core/logging/Log.h"

/// The game's log categories.
namespace LogID {

// `inline` makes each constant one object for the whole program, however many sources include it,
// and `constexpr` builds it at compile time, so it can be used even while other statics start.
inline constexpr LogCategory UI{"UI"};
inline constexpr LogCategory ONLINE{"Online"};
inline constexpr LogCategory SERVER_API{"ServerAPI"};
inline constexpr LogCategory GRAPHICS{"Graphics"};
inline constexpr LogCategory CORE{"Core"};
inline constexpr LogCategory ACTIVITY{"Activity"};
// The identifier and the text are independent: callers write `BREEDING`, but the category carries
// "Breed". A search by category needs the text, not the identifier.
inline constexpr LogCategory BREEDING{"Breed"};
inline constexpr LogCategory EDITOR{"Editor"};
inline constexpr LogCategory ANX{"ANX"};
inline constexpr LogCategory BALANCING{"Balancing"};
inline constexpr LogCategory DATA{"Data"};
inline constexpr LogCategory INBOX{"Inbox"};
inline constexpr LogCategory INVENTORY{"Inventory"};
inline constexpr LogCategory REMOTE_CONFIG{"Remote Config"};
inline constexpr LogCategory SANCTUARY{"Sanctuary"};
inline constexpr LogCategory AUDIO{"Audio"};
inline constexpr LogCategory DEEPLINK{"Deep Link"};
inline constexpr LogCategory NOTIFICATIONS{"Notifications"};
inline constexpr LogCategory CONVERSATIONS{"Conversations"};
inline constexpr LogCategory ADVERTISING{"Advertising"};
inline constexpr LogCategory IDFACONSENT{"IDFA Consent"};
inline constexpr LogCategory MISSIONS{"Missions"};
inline constexpr LogCategory NUF{"NUF"};
inline constexpr LogCategory FOMO{"FOMO"};
inline constexpr LogCategory FILTERS{"FILTERS"};
inline constexpr LogCategory SCHEDULED_EVENTS{"EVENTS"};
inline constexpr LogCategory PHOTO{"PHOTO"};
inline constexpr LogCategory CLOUD_SAVE{"CLOUD SAVE"};
inline constexpr LogCategory PLATFORM_SERVICES{"PLATFORM SERVICES"};
inline constexpr LogCategory QUALITY_DETECTION{"QUALITY DETECTION"};
inline constexpr LogCategory FEATURES{"FEATURES"};

}  // namespace LogID
