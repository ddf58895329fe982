#pragma once

#include <string>

#include "engine/base/Json.h"

/// The player as the game server last reported them.
// TODO(model): cats, wallet, energy, level, limits, daily login and migration.
class VOSKUser {
public:
    /// Reads the "user" message.
    void Load(const Json::Object& user);

    const std::string& SocialProfileName() const { return m_socialProfileName; }
    int SocialProfileIconIndex() const { return m_socialProfileIconIndex; }

private:
    std::string m_socialProfileName;
    int m_socialProfileIconIndex = 0;
};
