#pragma once

#include "engine/scene/Component.h"

class Graphic;

/// Gives a graphic a master colour once, when enabled, alpha and all; it does not follow the list's override set.
class MasterColourGraphic : public Component {
public:
    static void Describe(Type<MasterColourGraphic>& type);

private:
    void OnEnable() override;

    std::string m_colourID;
    /// The graphic on the same object unless the content names another.
    Handle<Graphic> m_graphic;
};
