/*
 * Gives tag chips their shared handling of id, name and default state, where -1 stands for no tag,
 * and colours the backing of a StyledTagObject by its state.
 */
#include "game/photo/tags/TagObject.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/graphics/Graphic.h"
#include "game/hud/frame/FrameTagState.h"

VELMORA_TYPE(StyledTagObject)

void TagObject::Describe(Type<TagObject>& type) {
    type.Required("defaultState", &TagObject::m_defaultState)
        .Optional("checkForTrendAndDoOptionalState", &TagObject::m_checkForTrendAndDoOptionalState);
}

std::string TagObject::NameKey() const {
    // Id 0 is a real tag: 0 gives items.type_0, and -1 gives items.type_unknown.
    return m_tagID < 0 ? "items.type_unknown" : Format("items.type_{0}", m_tagID);
}

void TagObject::HideTag() {
    m_tagID = -1;
    Object().SetActive(false);
    m_defaultState->SetActive(false, {});
}

void TagObject::UpdateState() {
    m_defaultState->SetActive(true, NameKey());
}

void TagObject::DoPopInAnimation(bool shouldAnimate) {
    m_defaultState->SetAnimationEnabledState(shouldAnimate);
}

void TagObject::SetCheckMatchesTrends(bool isOptional) {
    // The flag changes nothing in this class's own UpdateState; it is there for overrides that
    // read it, so they are redrawn at once.
    m_checkForTrendAndDoOptionalState = isOptional;
    UpdateState();
}

void StyledTagObject::Describe(Type<StyledTagObject>& type) {
    type.Base<TagObject>()
        .Required("backing", &StyledTagObject::m_backing)
        .Required("backingColours", &StyledTagObject::m_backingColours);
}

void StyledTagObject::ShowTag(TagState state, int id, bool /*visible*/) {
    m_tagID = id;
    Object().SetActive(true);
    // A state without a colour keeps the one from before; at() alone would throw.
    if (m_backingColours.contains(state)) m_backing->SetColour(m_backingColours.at(state));
    UpdateState();
}
