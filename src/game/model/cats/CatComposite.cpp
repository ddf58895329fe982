#include "game/model/cats/CatComposite.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(CatComposite)

CatComposite::CatState CatComposite::CatState::FromCat(const CatPtr& cat) {
    if (!cat) return {};
    return {
        cat->ID(),  cat->Level(), cat->IsKitten(), cat->Genes().HasUnlockedHiddenGenes, cat->KittenGrowthTimestamp(),
        cat->Name()};
}

void CatComposite::Show(const CatPtr& cat, bool reevaluateChildren) {
    const CatState state = CatState::FromCat(cat);
    // Cats that the server has not numbered cannot be told apart.
    if (state.ID != -1 && state == m_lastShown) return;
    m_lastShown = state;
    AInformationComposite::Show(cat, reevaluateChildren);
}
