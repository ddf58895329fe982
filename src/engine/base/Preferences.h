#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A small store of integers, floats and texts for device settings, kept apart from the player's save. A key holds one
/// kind, and reading it as another gives the default. Changes reach the disk at `Save`, and when the app
/// pauses or quits. Main thread only.
class Preferences {
public:
    static bool HasKey(std::string_view key);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the file if anything changed. A failure is logged and leaves the changes for the next call.
    static bool Save();
    static std::filesystem::path FilePath();
};
