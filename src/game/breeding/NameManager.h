#pragma once

#include "lib/core/Singleton.h"

/// The rules for the names that players give.
// TODO(breeding): generate cats' names, and note when the player has typed one of their own.
class NameManager : public Ombrel::Core::SceneSingleton<NameManager> {
public:
    static void Describe(Type<NameManager>& type);

    int CharacterLimit() const { return m_characterLimit; }

private:
    int m_characterLimit = 20;
};
