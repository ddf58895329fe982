#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lib/core/Singleton.h"

/// The rules for the names that players give, and the names it proposes for new cats: a name of the list, now and then
/// with a prefix or a postfix, that fits the character limit. It counts the names it has proposed since the last reset,
/// which the server is told with a kitten's collection unless the player typed a name of their own.
class NameManager : public Ombrel::Core::SceneSingleton<NameManager> {
public:
    static void Describe(Type<NameManager>& type);

    int CharacterLimit() const { return m_characterLimit; }

    /// What the server keeps of a typed name: trimmed, without direction marks; empty when it would refuse the name
    /// for showing nothing or hiding something.
    static std::string Typed(std::string_view text);

    /// A new name; the prefix and postfix alone when no name of the list fits between them.
    std::string GenerateName();
    int NumNamesGenereated() const { return m_numNamesGenerated; }

    /// Notes that the player has typed a name of their own.
    void OnCustomNameEntered() { m_customName = true; }
    bool CustomName() const { return m_customName; }
    void ResetNamingTracking() {
        m_numNamesGenerated = 0;
        m_customName = false;
    }

private:
    std::vector<std::string> m_names, m_prefixes, m_postfixes;
    /// Percentages.
    int m_prefixChance = 0, m_postfixChance = 0;
    int m_characterLimit = 20;
    int m_numNamesGenerated = 0;
    bool m_customName = false;
};
