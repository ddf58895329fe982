/*
 * Proposes random cat names within a character limit and tidies the names that players type.
 * GenerateName settles the prefix and postfix first, then draws from the names that still fit;
 * each proposal raises a count and clears the custom-name mark. Typed does not touch that state.
 */
#include "game/breeding/NameManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "server/shared/Printable.h"

VELMORA_TYPE(NameManager)

namespace {

// The list must not be empty, as the index is drawn from 0 to size - 1.
const std::string& Pick(const std::vector<std::string>& list) {
    return list[Random::Shared().Range(0, static_cast<int>(list.size()))];
}

/// Lengths as the input field counts them, in UTF-16 units.
int Length(std::string_view text) {
    return static_cast<int>(Utf::ToUtf16(text).size());
}

}  // namespace

void NameManager::Describe(Type<NameManager>& type) {
    type.Optional("characterLimit", &NameManager::m_characterLimit)
        .Optional("names", &NameManager::m_names)
        .Optional("prefixes", &NameManager::m_prefixes)
        .Optional("postfixes", &NameManager::m_postfixes)
        .Optional("prefixChance", &NameManager::m_prefixChance)
        .Optional("postfixChance", &NameManager::m_postfixChance);
}

std::string NameManager::GenerateName() {
    std::string prefix, postfix;
    if (!m_prefixes.empty() && Random::Shared().Value() * 100 <= static_cast<float>(m_prefixChance)) {
        prefix = Pick(m_prefixes) + " ";
    }
    if (!m_postfixes.empty() && Random::Shared().Value() * 100 <= static_cast<float>(m_postfixChance)) {
        postfix = " " + Pick(m_postfixes);
    }
    // With a limit of 20, the prefix "Sir " takes 4 including its space, which leaves 16 for the
    // name when there is no postfix.
    const int allowed = m_characterLimit - Length(prefix) - Length(postfix);
    std::vector<std::string> fitting;
    for (const std::string& name : m_names) {
        if (Length(name) <= allowed) fitting.push_back(name);
    }
    m_customName = false;
    ++m_numNamesGenerated;
    // With no name short enough, the prefix and postfix stand alone.
    return prefix + (fitting.empty() ? std::string() : Pick(fitting)) + postfix;
}

std::string NameManager::Typed(std::string_view text) {
    return Server::PrintableName(Strings::Trim(text)).value_or(std::string());
}
