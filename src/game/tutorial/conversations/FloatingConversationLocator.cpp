/*
 * Locators add themselves to one file-wide map as they are enabled and take themselves out as they
 * are disabled, and GetLocator answers from that map without searching the scene. The id is the
 * map key, so it has to stay the same between the two calls.
 */
#include "game/tutorial/conversations/FloatingConversationLocator.h"

#include <map>

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/RectTransform.h"
#include "game/app/LogID.h"

VELMORA_TYPE(FloatingConversationLocator)

namespace {

Resettable<std::map<std::string, Handle<FloatingConversationLocator>, std::less<>>> s_locators;

}  // namespace

void FloatingConversationLocator::Describe(Type<FloatingConversationLocator>& type) {
    type.Required("locatorID", &FloatingConversationLocator::m_locatorID);
}

Handle<FloatingConversationLocator> FloatingConversationLocator::GetLocator(const std::string& locatorID,
                                                                            bool isNullOK) {
    const auto found = s_locators->find(locatorID);
    // An entry with an empty handle counts as not found, so it takes the same error path as an
    // unknown id.
    if (found != s_locators->end() && found->second) return found->second;
    if (!isNullOK) {
        Log::Error(LogID::CONVERSATIONS, "Unable to find FloatingConversationLocator with ID {0}", locatorID);
    }
    return nullptr;
}

RectTransform* FloatingConversationLocator::GetRectTransform() const {
    return Object().Peek<RectTransform>();
}

void FloatingConversationLocator::OnEnable() {
    // Indexing creates an empty slot for a new id, which the last line fills. A refused spot is
    // not tried again when the holder leaves; it registers only at its next enable.
    auto& slot = (*s_locators)[m_locatorID];
    if (slot && slot.Get() != this) {
        Log::Error(LogID::CONVERSATIONS, "Locator ID {0} already exists - unable to add {1}", m_locatorID,
                   Object().Name());
        return;
    }
    slot = this;
}

void FloatingConversationLocator::OnDisable() {
    // A refused duplicate going away leaves the spot that holds the id registered.
    const auto found = s_locators->find(m_locatorID);
    if (found != s_locators->end() && found->second.Get() == this) s_locators->erase(found);
}
