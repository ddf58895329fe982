/*
 * Switches a material's keywords on and off; setting one to the state it already has changes
 * nothing.
 */
#include "engine/render/Material.h"

void Material::SetKeyword(std::string_view keyword, bool enabled) {
    if (enabled) {
        if (!m_keywords.contains(keyword)) m_keywords.emplace(keyword);
    } else if (const auto found = m_keywords.find(keyword); found != m_keywords.end()) {
        m_keywords.erase(found);
    }
}
