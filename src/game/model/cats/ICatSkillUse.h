#pragma once

#include "engine/base/Handle.h"

class CatSkillComponent;
class CatSkillData;

/// Where a cat's skill button spends its skill: the photo being scored. The submit screen implements it, and is found
/// in `GameContext::PhotoSubmitScreen`.
class ICatSkillUse {
public:
    virtual ~ICatSkillUse() = default;

    /// False for a skill that does not apply now, which is spent all the same.
    virtual bool ActivateSkill(int catID, const CatSkillData& skill, Handle<CatSkillComponent> button) = 0;
};
