#pragma once

#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

enum class CatRestriction { None, FemaleOnly, MaleOnly, KittenOnly, AdultOnly };
VELMORA_ENUM(CatRestriction, None, FemaleOnly, MaleOnly, KittenOnly, AdultOnly)

/// The base of the widgets that show something of a cat. One that may not show a cat keeps what it showed before.
class RestrictedCatSexComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<RestrictedCatSexComponent>& type);

    bool CanShow(const CatPtr& cat) const;

private:
    CatRestriction m_restriction = CatRestriction::None;
};
