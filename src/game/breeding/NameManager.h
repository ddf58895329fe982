#pragma once

#include "lib/core/Singleton.h"

/// The rules for the names that players give.
// TODO(breeding): generate cats' names, and count how many the player has asked for.
class NameManager : public Ombrel::Core::SceneSingleton<NameManager> {
public:
    static void Describe(Type<NameManager>& type);

    int CharacterLimit() const { return m_characterLimit; }

    /// Notes that the player has typed a name of their own.
    void OnCustomNameEntered() { m_customNameEntered = true; }
    bool CustomNameEntered() const { return m_customNameEntered; }
    void ResetNamingTracking() { m_customNameEntered = false; }

private:
    int m_characterLimit = 20;
    bool m_customNameEntered = false;
};
