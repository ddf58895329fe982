#pragma once

#include "engine/scene/Component.h"

class TextGraphic;

/// Draws the desktop's stand-in for a phone's own alerts and web views, above everything else. As with the real ones,
/// it takes touches and the back key whatever the game is doing. A full-screen one, such as a video, hides the game.
class SystemDialogView : public Component {
public:
    static void Describe(Type<SystemDialogView>& type);

    /// Before anything else reads the frame's input.
    int ExecutionOrder() const override { return -2000; }

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Refresh();

    Handle<SceneObject> m_panel, m_screen;
    Handle<TextGraphic> m_title, m_body;
    std::vector<Handle<SceneObject>> m_buttons;
};
