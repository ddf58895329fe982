/*
 * Declares two views of a currency: a composite that fixes its base template to CurrencyType, and
 * a tooltip that writes a title and a body when shown a value.
 */
#pragma once

#include "game/balancing/CurrencyType.h"
#include "lib/ui/widgets/AInformationComposite.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

class CurrencyComposite : public Ombrel::UI::AInformationComposite<CurrencyType> {};

/// Names a currency, and says what it is for.
class CurrencyTooltipComponent : public Component, public Ombrel::UI::IInformationView<CurrencyType> {
public:
    static void Describe(Type<CurrencyTooltipComponent>& type);

    void Show(const CurrencyType& value) override;

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_title, m_body;
};
