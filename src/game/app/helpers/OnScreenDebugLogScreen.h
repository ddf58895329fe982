#pragma once

#include "engine/scene/Component.h"

/// The panel around the on-screen debug log. It takes the input selection while it shows, and gives it back after.
class OnScreenDebugLogScreen : public Component {
public:
    static void Describe(Type<OnScreenDebugLogScreen>& type);
    /// The one created last.
    static Handle<OnScreenDebugLogScreen> Instance();

    void Show(bool show);
    void Close() { Show(false); }

private:
    void OnCreate() override;

    Handle<SceneObject> m_content, m_initialSelection, m_previousSelection;
};
