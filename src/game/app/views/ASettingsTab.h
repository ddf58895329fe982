#pragma once

#include "engine/scene/Component.h"

class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}

/// A tab that ends with the version and the player's id, which is what support asks for.
class ASettingsTab : public Component {
public:
    static void Describe(Type<ASettingsTab>& type);

protected:
    void OnEnable() override;

private:
    Handle<TextGraphic> m_versionInfo;
    Handle<Ombrel::UI::LocaliseTextBase> m_solvaneID;
};
