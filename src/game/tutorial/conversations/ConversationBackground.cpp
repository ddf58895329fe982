/*
 * Holds the dialogue backgrounds of a scene as a list of templates and finds one by its id,
 * searching in list order.
 */
#include "game/tutorial/conversations/ConversationBackground.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(ConversationBackground)
VELMORA_TYPE(ConversationBackgroundDatabase)

void ConversationBackground::Describe(Type<ConversationBackground>& type) {
    type.Required("id", &ConversationBackground::m_id);
}

void ConversationBackgroundDatabase::Describe(Type<ConversationBackgroundDatabase>& type) {
    type.Optional("backgrounds", &ConversationBackgroundDatabase::m_backgrounds);
}

Handle<ConversationBackground> ConversationBackgroundDatabase::GetForId(int id) const {
    for (const auto& background : m_backgrounds) {
        // Empty handles in the list are passed over, and of two templates with the same id the
        // later is never returned.
        if (background && background->ID() == id) return background;
    }
    return nullptr;
}
