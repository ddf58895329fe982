#pragma once

#include <array>
#include <string_view>

/// The keys of the player's profile. A key with placeholders is a format for its owner to fill in. Saves and cloud
/// copies hold these texts, so they never change.
namespace PlayerPrefKeys {

inline constexpr std::string_view PROP_SPACE_EQUIPPED = "{0}-PropIDEquipped:{1}";
inline constexpr std::string_view INBOX_SEEN_MESSAGES = "SeenMessages";
inline constexpr std::string_view LIKES_EARNED_TOTAL = "User likes earned total";
inline constexpr std::string_view PHOTO_CACHE = "vosk:photo:cache";
inline constexpr std::string_view SHOW_TAGS_SHOWN_TIMES = "show_tags_shown_times";
inline constexpr std::string_view ROOMS_LAST_ROOM_ID = "rooms_last_id";

inline constexpr std::string_view NUF_FINISHED_OR_SKIPPED_INTRO_CINEMATIC = "FinishedOrSkippedOpeningCinematic";
inline constexpr std::string_view NUF_FUNNEL_PROGRESSION = "funnel:{0}:{1}:{2}";
inline constexpr std::string_view NUF_TUTORIAL_COMPLETE = "tutorial.{0}";
inline constexpr std::string_view NUF_CHOSEN_KITTEN = "tutorial:kitten";
inline constexpr std::string_view NUF_FIRST_PHOTO = "tutorial:photo";

inline constexpr std::string_view ACTIVE_AB_VERSIONS_PROFILE_KEY = "active_ab_versions";
inline constexpr std::string_view HISTORIC_AB_VERSIONS_PROFILE_KEY = "historic_ab_versions";
inline constexpr std::string_view MISSION_SEEN = "{0}";

inline constexpr std::string_view BADGES_VISITOR_KEY = "vosk:badging:visitors";
inline constexpr std::string_view BADGES_FOMO_KEY = "vosk:badging:fomo";
inline constexpr std::string_view BADGES_FOMO_LAST_STAMP_SEEN_KEY = "vosk:badging:fomo_stamp";
inline constexpr std::string_view BADGES_BLUEPRINTS_KEY = "vosk:badging:blueprints";
inline constexpr std::string_view BADGES_TRENDS_KEY = "vosk:badging:trends";
inline constexpr std::string_view BADGES_IVI_KEY = "vosk:badging:ivi";
inline constexpr std::string_view BADGES_IVI_LAST_REFRESH_SEEN_KEY = "vosk:badging:ivi_stamp";
inline constexpr std::string_view BADGES_IVI_LAST_AMOUNT_SEEN_KEY = "vosk:badging:ivi_{0}";

inline constexpr std::string_view USER_SOLVANE_ID = "SolvaneID";
inline constexpr std::string_view USER_CLIENT_VERSION = "ClientVersion";

inline constexpr std::string_view SFX_VOLUME_KEY = "SFXVolume";
inline constexpr std::string_view SFX_MUTED_KEY = "SFXMuted";
inline constexpr std::string_view MUSIC_VOLUME_KEY = "MusicVolume";
inline constexpr std::string_view MUSIC_MUTED_KEY = "MusicMuted";
inline constexpr std::string_view ATMOSPHERE_VOLUME_KEY = "AtmosphereVolume";
inline constexpr std::string_view ATMOSPHERE_MUTED_KEY = "AtmosphereMuted";

inline constexpr std::string_view AB_VERSION_OVERRIDES = "debug_ab_versions";
inline constexpr std::string_view QUALITY_DEFAULT_LEVEL = "vosk:quality:level";
inline constexpr std::string_view ROOMS_VISITED = "vosk:rooms:visited";

inline constexpr std::string_view PENDING_POSTNODE_STORY = "vosk:sagamap:unlock_story_pending";
inline constexpr std::string_view UNLOCK_ANIMATION_FLOW = "vosk:sagamap:unlock_animation_pending";
inline constexpr std::string_view SELECTED_CHAPTER = "vosk:photo_node:selected_chapter";
inline constexpr std::string_view PHOTO_NODE_TO_FOCUS_ON = "vosk:photo_node:node_to_focus_on";
inline constexpr std::string_view PENDING_NODE_COMPLETE_ID = "vosk:photo_node:pending_node_complete_id";
inline constexpr std::string_view PENDING_NODE_UNLOCK_ID = "vosk:photo_node:pending_node_unlock_id";
inline constexpr std::string_view PENDING_CHAPTER_UNLOCK_ID = "vosk:photo_node:pending_chapter_unlock_id";
inline constexpr std::string_view PRE_NODE_CONVERSATION_SEEN_KEY_FORMAT = "vosk:photo_node:pre_convo_seen:{0}";
inline constexpr std::string_view POST_NODE_CONVERSATION_SEEN_KEY_FORMAT = "vosk:photo_node:post_convo_seen:{0}";
inline constexpr std::string_view FEATURE_UNLOCKED = "vosk:feature:{0}";

/// What belongs to this device, and so stays out of the cloud copy.
inline constexpr std::array CLOUD_SAVE_BLACKLIST = {ATMOSPHERE_MUTED_KEY, ATMOSPHERE_VOLUME_KEY, MUSIC_MUTED_KEY,
                                                    MUSIC_VOLUME_KEY,     SFX_MUTED_KEY,         SFX_VOLUME_KEY,
                                                    PHOTO_CACHE,          QUALITY_DEFAULT_LEVEL, AB_VERSION_OVERRIDES};

/// The buses that the volume and mute keys control.
inline constexpr std::string_view SFX_BUS_PATH = "bus:/SFX";
inline constexpr std::string_view MUSIC_BUS_PATH = "bus:/Music";
inline constexpr std::string_view ATMOSPHERE_BUS_PATH = "bus:/Atmosphere";

}  // namespace PlayerPrefKeys
