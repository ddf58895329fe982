/*
 * Loads the tag chip styles from the shipped asset and looks them up by state. The rows arrive as
 * a plain list, and the first lookup builds an index of pointers into it that later lookups reuse,
 * so the list must not change once a style has been asked for.
 */
#include "game/photo/tags/TagStyleDatabase.h"

#include "engine/assets/Type.h"
#include "engine/canvas/Sprite.h"
#include "game/app/LogID.h"

VELMORA_TYPE(TagStyleDatabase)

void TagStyleDatabase::TagStyleData::Describe(Type<TagStyleData>& type) {
    type.Required("state", &TagStyleData::m_state)
        .Optional("gradient", &TagStyleData::m_gradient)
        .Optional("textColour", &TagStyleData::m_textColour)
        .Optional("backingColour", &TagStyleData::m_backingColour)
        .Optional("backingSprite", &TagStyleData::m_backingSprite);
}

std::optional<std::pair<Colour, Colour>> TagStyleDatabase::TagStyleData::BackingGradient() const {
    // A single colour makes no gradient. With three, only the first and last are used.
    if (m_gradient.size() < 2) return std::nullopt;
    return std::pair(m_gradient.front(), m_gradient.back());
}

void TagStyleDatabase::Describe(Type<TagStyleDatabase>& type) {
    type.Required("data", &TagStyleDatabase::m_data);
}

std::shared_ptr<TagStyleDatabase> TagStyleDatabase::Instance() {
    return Assets::Load<TagStyleDatabase>("config/ui/TagStyles");
}

const TagStyleDatabase::TagStyleData* TagStyleDatabase::GetTagStyleData(TagObject::TagState state) const {
    if (!m_dict) {
        m_dict.emplace();
        // If two rows share a state, emplace keeps the earlier one.
        for (const TagStyleData& row : m_data) m_dict->emplace(row.State(), &row);
    }
    const auto found = m_dict->find(state);
    if (found != m_dict->end()) return found->second;
    Log::Error(LogID::PHOTO, "Unable to find tag style data for {0}", EnumName(state));
    return nullptr;
}
