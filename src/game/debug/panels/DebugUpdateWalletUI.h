#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "game/balancing/CurrencyType.h"
#include "game/debug/DebugPage.h"

class InputField;
class Toggle;

namespace Ombrel::UI {
class SmartText;
}

/// One currency of the wallet page: its balance, the amount to set and whether to set it.
class DebugUpdateWalletItemUI : public Component {
public:
    static void Describe(Type<DebugUpdateWalletItemUI>& type);

    void Init();
    void PlusLotsOnClick();

    CurrencyType Currency() const { return m_currencyType; }
    Handle<InputField> GetInputField() const { return m_inputField; }
    bool ApplyValue() const;
    int CurrentAmount() const { return m_currentAmount; }

private:
    CurrencyType m_currencyType = CurrencyType::Premium;
    Handle<Ombrel::UI::SmartText> m_label, m_currentText;
    Handle<InputField> m_inputField;
    Handle<Toggle> m_toggle;
    int m_currentAmount = 0;
};

/// The wallet page: every currency's balance, amounts to set on the server, and whether the HUD holds its counters.
class DebugUpdateWalletUI : public DebugPage {
public:
    static void Describe(Type<DebugUpdateWalletUI>& type);

    /// The rows to set, by the server's currency names; a row whose amount is no number below zero is left out.
    static std::map<std::string, int> Changes(const std::vector<Handle<DebugUpdateWalletItemUI>>& rows, bool allRows,
                                              std::optional<int> amount);

    void RefreshWalletOnCLick();
    void UpdateOnClick();
    void InstantHeapsOnClick();
    void All0OnClick();
    void CloseOnClick() { Close(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void InitRows();
    Routine UpdateRoutine(std::map<std::string, int> changes);

    std::vector<Handle<DebugUpdateWalletItemUI>> m_currenciesUI;
    Handle<Ombrel::UI::SmartText> m_frameRefreshPausedText;
    bool m_subscribed = false;
};
