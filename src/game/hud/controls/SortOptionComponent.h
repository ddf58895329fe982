#pragma once

#include "engine/base/Enum.h"
#include "engine/scene/Binding.h"
#include "engine/scene/Component.h"

class ValueToggle;

/// Makes a toggle stand for a way of sorting, and passes that on when the toggle is switched on.
class SortOptionComponent : public Component {
public:
    enum class SortOptions { Level, Rarity, New, LevelUp };

    static void Describe(Type<SortOptionComponent>& type);

    void Send(bool optionSelected);

private:
    void OnCreate() override;

    bool m_sendWhenTrue = true;
    SortOptions m_selectedOption = SortOptions::Level;
    Handle<ValueToggle> m_valueToggle;
    Binding m_sendTo;
};
VELMORA_ENUM(SortOptionComponent::SortOptions, Level, Rarity, New, LevelUp)
