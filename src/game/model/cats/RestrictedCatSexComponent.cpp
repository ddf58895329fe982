/*
 * Decides by sex or age whether a widget may show a cat.
 */
#include "game/model/cats/RestrictedCatSexComponent.h"

#include "engine/assets/Type.h"

void RestrictedCatSexComponent::Describe(Type<RestrictedCatSexComponent>& type) {
    type.Optional("restriction", &RestrictedCatSexComponent::m_restriction);
}

// A missing cat fails each of the four restrictions before it is dereferenced, but passes when
// there is none, so a caller may still receive null after a true result.
bool RestrictedCatSexComponent::CanShow(const CatPtr& cat) const {
    switch (m_restriction) {
        case CatRestriction::FemaleOnly: return cat && cat->CatSex() == CatSex::Female;
        case CatRestriction::MaleOnly: return cat && cat->CatSex() == CatSex::Male;
        case CatRestriction::KittenOnly: return cat && cat->IsKitten();
        case CatRestriction::AdultOnly: return cat && !cat->IsKitten();
        default: return true;
    }
}
