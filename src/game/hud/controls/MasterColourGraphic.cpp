/*
 * Looks a colour up by its key in the shared master list and paints it on a graphic at every
 * enable; with no graphic to paint, nothing is looked up.
 */
#include "game/hud/controls/MasterColourGraphic.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/Graphic.h"
#include "lib/ui/theme/MasterColourList.h"

VELMORA_TYPE(MasterColourGraphic)

void MasterColourGraphic::Describe(Type<MasterColourGraphic>& type) {
    type.Optional("colourID", &MasterColourGraphic::m_colourID).Optional("graphic", &MasterColourGraphic::m_graphic);
}

void MasterColourGraphic::OnEnable() {
    if (!m_graphic) m_graphic = GetComponent<Graphic>();
    if (m_graphic) m_graphic->SetColour(Ombrel::UI::MasterColourList::Instance()->GetColour(m_colourID).Colour);
}
