/*
 * Turns a tag's id and a list of tags into one of the chip's looks, drawn by switching on the
 * matching FrameTagState and switching off the others. ShowTag sets the id and a first look;
 * CheckTagList has LookFor pick a new one from the view on top, and both draw through UpdateState.
 * HideTag puts the id back to -1, after which CheckTagList does nothing until ShowTag gives an id
 * of 0 or more.
 */
#include "game/photo/tags/FrameTag.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "engine/scene/Scenes.h"
#include "game/hud/frame/FrameTagState.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(FrameTag)

void FrameTag::Describe(Type<FrameTag>& type) {
    type.Base<TagObject>()
        .Required("looks", &FrameTag::m_looks)
        .Optional("optionalLooks", &FrameTag::m_optionalLooks)
        .Optional("isAllowedTick", &FrameTag::m_isAllowedTick);
}

void FrameTag::ShowTag(TagState state, int id, bool /*visible*/) {
    m_tagID = id;
    m_state = id < 0 ? Look::NoItemEquippedInSanctuary : static_cast<Look>(state);
    Object().SetActive(true);
    UpdateState();
}

void FrameTag::CheckTagList(const std::vector<int>& tags) {
    if (m_tagID < 0) return;
    const Look look = LookFor(std::ranges::find(tags, m_tagID) != tags.end());
    // The new look is stored before UpdateState runs, because that draws from m_state. An
    // unchanged look draws nothing.
    if (std::exchange(m_state, look) != look) UpdateState();
}

FrameTag::Look FrameTag::LookFor(bool met) const {
    using enum Look;
    const std::string view = FlowManager::Instance() ? FlowManager::Instance()->CurrentViewName() : "";
    const bool isChoosing = view == "PhotoCatSelect" || view == "PropSelectPopup" || view == "CraftRedeemPopup";
    const bool isShooting = view == "PhotoCapture" || view == "PhotoSubmit";
    const bool isArranging = view == "PropEditor" || view == "PropEditorScreen" || view == "PhotoSpotSelectScreen";
    const bool isOnHud = Strings::Contains(Object().GetScene().Name(), "Frame");

    // Order matters: these views know two looks and ignore m_isAllowedTick. In other cases a met
    // tag in PropSelectPopup gives MeetsRequirementButNotEquipped, an unmet one in PropEditor
    // gives the same, and an unmet one on a view not named above gives Default.
    if (isShooting || (isChoosing && isOnHud)) return met ? EquippedInCameraFrame : NoItemEquippedInSanctuary;
    if (met) return m_isAllowedTick && !isChoosing ? EquippedInCameraFrame : MeetsRequirementButNotEquipped;
    return isArranging ? MeetsRequirementButNotEquipped : Default;
}

void FrameTag::HideTag() {
    TagObject::HideTag();
    for (const Looks* looks : {&m_looks, &m_optionalLooks}) {
        for (const auto& [look, object] : *looks) object->SetActive(false, {});
    }
}

void FrameTag::UpdateState() {
    const auto requirement = IPhotoRequirements::Active();
    // A trend moves the other looks to m_optionalLooks, while m_defaultState serves both sets.
    const bool isOptional = m_checkForTrendAndDoOptionalState && requirement &&
                            requirement->Source == PhotoRequirement::RequirementSource::Trend;
    const std::string key = NameKey();

    m_defaultState->SetActive(m_state == Look::Default, key);
    for (const auto& [look, object] : m_looks) object->SetActive(look == m_state && !isOptional, key);
    for (const auto& [look, object] : m_optionalLooks) object->SetActive(look == m_state && isOptional, key);
}

void FrameTag::DoPopInAnimation(bool shouldAnimate) {
    for (const Looks* looks : {&m_looks, &m_optionalLooks}) {
        for (const auto& [look, object] : *looks) object->SetAnimationEnabledState(shouldAnimate);
    }
}
