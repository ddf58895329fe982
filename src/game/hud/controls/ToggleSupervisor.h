#pragma once

#include <map>
#include <set>

#include "engine/scene/Component.h"

class ValueToggle;

/// Sets all the value toggles beneath it at once, except those that have a nearer supervisor.
class ToggleSupervisor : public Component {
public:
    struct Options {
        /// Whether a toggle that changes raises its change event, and whether it then also reports its value.
        bool sendNotify = false, sendValueNotify = false;
        /// Looks for toggles again; otherwise those found the first time are used.
        bool reevaluateChildren = false;
    };

    void Show(const std::set<int>& enabledToggles, Options options);
    /// Each toggle's value is its index.
    void Show(const std::vector<bool>& onValues, Options options);
    void ShowBitValue(int value, bool invert, Options options);
    void ShowSingleValue(int value, Options options);

    template <class Enum>
        requires std::is_enum_v<Enum>
    void Show(Enum value, Options options) {
        ShowSingleValue(static_cast<int>(value), options);
    }

    static void SetToggle(ValueToggle& toggle, bool isOn, bool sendNotify, bool sendValueNotify);

private:
    void ShowWhere(const std::function<bool(int)>& isOn, Options options);

    std::map<int, Handle<ValueToggle>> m_toggles;
};
