#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/DateTime.h"

/// The game's own keys (see `PlayerPrefKeys`), in one chunk of the default save. It also records each key that was ever
/// set, with its kind, for the cloud copy to walk. Using a key as another kind than it holds throws KVSTypeException.
/// Nothing reaches the disk until `Save`.
class PlayerProfile {
public:
    using Key = std::string_view;

    static constexpr uint16_t PLAYER_PROFILE_CHUNK = 1;
    static constexpr Key ALL_KEYS_KEY = "vosk_player_prefs_all_keys";
    static constexpr Key MIGRATION_FLAG = "player_profile:migration_complete";

    /// The recorded names of the kinds. Saves and cloud copies hold these texts.
    struct ValueTypes {
        static constexpr std::string_view Int = "System.Int32";
        static constexpr std::string_view Long = "System.Int64";
        static constexpr std::string_view Float = "System.Single";
        static constexpr std::string_view Bool = "System.Boolean";
        static constexpr std::string_view String = "System.String";
        static constexpr std::string_view DateTime = "System.DateTime";
        static constexpr std::string_view List = "System.Collections.Generic.List`1[System.String]";
    };

    struct PlayerPrefData {
        std::string Key;
        std::string ValueType;
    };

    struct AllKeys {
        /// None unless the text is a key list.
        static std::optional<AllKeys> FromJson(std::string_view text);
        std::string ToJson() const;

        std::vector<PlayerPrefData> keys;
    };

    static int GetInt(Key key, int defaultValue = 0);
    static int64_t GetLong(Key key, int64_t defaultValue = 0);
    static float GetFloat(Key key, float defaultValue = 0.0f);
    static bool GetBool(Key key, bool defaultValue = false);
    static std::string GetString(Key key, std::string_view defaultValue = {});
    static std::vector<std::string> GetList(Key key, std::vector<std::string> defaultValue = {});
    /// A date-time that came back from a cloud copy as text is converted as it is read.
    static DateTime GetDateTime(Key key, DateTime defaultValue = {});
    static bool HasKey(Key key);
    /// Whether the key holds a float, which a whole number read back from text can't tell.
    static bool HoldsFloat(Key key);
    static const AllKeys& GetAllSavedKeys();

    static void SetInt(Key key, int value);
    static void SetLong(Key key, int64_t value);
    static void SetFloat(Key key, float value);
    static void SetBool(Key key, bool value);
    static void SetString(Key key, std::string_view value);
    static void SetList(Key key, const std::vector<std::string>& value);
    /// Must be UTC.
    static void SetDateTime(Key key, DateTime value);

    static void DeleteKey(Key key);
    /// Deletes the save's files, the engine's preferences and the recorded keys. The values in memory stay.
    static void DeleteAll();
    /// Restarts the recorded key list in memory only, for a save that is being rebuilt whole and written once.
    static void ForgetRecordedKeys();
    static void Save();

    /// Takes over, once, the values that earlier versions kept in the engine's preferences.
    static void Migrate();

    /// While false, every set, delete and save does nothing.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
};
