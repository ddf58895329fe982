#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace Ombrel::UI {

/// Colours something on its object with a master colour, and again whenever the list's override set changes. Content
/// picks the kind: `MasterColourUIGraphic` for any image or text, `MasterColourShadowOrOutline`, `MasterColourRenderer`
/// or `MasterColourParticleSystem`. A colour that never changes needs none of these: name it from the palette.
class AMasterColourItem : public Component {
public:
    static void Describe(Type<AMasterColourItem>& type);

    const std::string& MasterColourKey() const { return m_masterColour; }
    float DefaultAlpha() const { return m_defaultAlpha; }
    /// Shows from the next `UpdateColour`. The alpha is for a master colour that brings none of its own.
    void SetColour(std::string masterColourKey, float defaultAlpha);
    void UpdateColour();

protected:
    virtual void Apply(Colour colour) = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::string m_masterColour;
    float m_defaultAlpha = 1;
};

}  // namespace Ombrel::UI
