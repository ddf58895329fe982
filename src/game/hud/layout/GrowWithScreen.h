#pragma once

#include "engine/scene/Component.h"

/// Makes a part of a popup, such as its list, taller by what a screen has beyond the canvas's least height, so that a
/// squarer screen shows more of it instead of leaving the room empty.
class GrowWithScreen : public Component {
public:
    static void Describe(Type<GrowWithScreen>& type);

protected:
    void OnLateUpdate() override;

private:
    /// Of each unit of height beyond the least, how much this takes.
    float m_share = 1;
    float m_baseHeight = -1;
};
