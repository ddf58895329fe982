#pragma once

#include "game/photo/tags/StyledTagObject.h"

/// The chip of a tag that the photo must show. Its look says how near the player is to showing it.
class FrameTag : public TagObject {
public:
    enum class Look {
        Default,
        EquippedInCameraFrame,
        EquippedNotInCameraFrame,
        MeetsRequirementButNotEquipped,
        NoItemEquippedInSanctuary
    };

    static void Describe(Type<FrameTag>& type);

    Look CurrentLook() const { return m_state; }

    /// The state's number is taken as that of a `Look`.
    void ShowTag(TagState state, int id, bool visible) override;
    /// What a tag that is there, or missing, looks like depends on the view on top.
    void CheckTagList(const std::vector<int>& tags) override;
    void HideTag() override;
    void UpdateState() override;
    void DoPopInAnimation(bool shouldAnimate) override;

private:
    using Looks = std::map<Look, Handle<FrameTagState>>;

    Look LookFor(bool met) const;

    /// The optional ones stand in for the others while the task is a trend.
    Looks m_looks, m_optionalLooks;
    bool m_isAllowedTick = true;

    Look m_state = Look::Default;
};
VELMORA_ENUM(FrameTag::Look, Default, EquippedInCameraFrame, EquippedNotInCameraFrame, MeetsRequirementButNotEquipped,
             NoItemEquippedInSanctuary)
