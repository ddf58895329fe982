#pragma once

#include "engine/scene/Component.h"

/// Scales a strip down, never up, so that it fits the width of its parent less a margin: a row that grows with what
/// it shows, such as a reward's amounts, stays inside its panel.
class ShrinkToParent : public Component {
public:
    static void Describe(Type<ShrinkToParent>& type);

protected:
    void OnLateUpdate() override;

private:
    float m_margin = 0;
};
