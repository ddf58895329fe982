/*
 * Remembers what was last shown and skips the views beneath when neither the cat's visible state
 * nor the active photo requirement has changed.
 */
#include "game/model/cats/CatComposite.h"

#include "engine/assets/Type.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/VOSKUser.h"

VELMORA_TYPE(CatComposite)

CatComposite::CatState CatComposite::CatState::FromCat(const CatPtr& cat) {
    // No cat gives the default state, whose id is 0, so showing null twice in a row reaches the
    // views once.
    if (!cat) return {};
    const VOSKUser* user = VOSKUser::Current();
    return {cat->ID(),
            cat->Level(),
            user ? user->MaxCatLevel() : 0,
            cat->IsKitten(),
            cat->Genes().HasUnlockedHiddenGenes,
            cat->KittenGrowthTimestamp(),
            cat->Name()};
}

void CatComposite::Show(const CatPtr& cat, bool reevaluateChildren) {
    const CatState state = CatState::FromCat(cat);
    const auto requirement = IPhotoRequirements::Active();
    const auto requirementID = requirement ? std::optional(requirement->ID) : std::nullopt;
    // Cats that the server has not numbered cannot be told apart.
    if (state.ID != -1 && state == m_lastShown && requirementID == m_lastRequirement) return;
    m_lastShown = state;
    m_lastRequirement = requirementID;
    // `reevaluateChildren` is only passed along here and does not get past the check above;
    // `InvalidateHash` does.
    AInformationComposite::Show(cat, reevaluateChildren);
}
