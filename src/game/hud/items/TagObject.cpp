/*
 * Gives tag chips their shared behaviour: the stored tag id chooses the name key handed to the
 * default state, and hiding the chip resets that id. Derived chips supply ShowTag, while the base
 * only refreshes from whichever id is held.
 */
#include "game/hud/items/TagObject.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/LogID.h"
#include "game/hud/frame/FrameTagState.h"

void TagObject::Describe(Type<TagObject>& type) {
    type.Required("defaultState", &TagObject::m_defaultState)
        .Optional("rect", &TagObject::m_rect)
        .Optional("checkForTrendAndDoOptionalState", &TagObject::m_checkForTrendAndDoOptionalState);
}

std::string TagObject::NameKey() const {
    return m_tagID < 0 ? "items.type_unknown" : Format("items.type_{0}", m_tagID);
}

// With the id back at -1, a later UpdateState names "items.type_unknown" and not the tag shown
// before.
void TagObject::HideTag() {
    m_tagID = -1;
    Object().SetActive(false);
    if (m_defaultState) m_defaultState->SetActive(false, {});
}

void TagObject::UpdateState() {
    if (!m_defaultState) {
        Log::Error(LogID::PHOTO, "[{0}] TagObject default state is null", Object().Name());
        return;
    }
    m_defaultState->SetActive(true, NameKey());
}

void TagObject::DoPopInAnimation(bool shouldAnimate) {
    if (m_defaultState) m_defaultState->SetAnimationEnabledState(shouldAnimate);
}

void TagObject::Relayout() {
    Layout::RebuildNow(m_rect ? m_rect->Object() : Object());
}

// The flag is stored first so that an UpdateState override can read it.
void TagObject::SetCheckMatchesTrends(bool isOptional) {
    m_checkForTrendAndDoOptionalState = isOptional;
    UpdateState();
}
