#pragma once

#include "engine/base/Maths.h"
#include "engine/scene/Component.h"
#include "game/debug/DebugPage.h"

class DebugMenuPopup;
class InputField;

namespace Ombrel::UI {
class SmartText;
}

/// Shows the screen's size in pixels, whenever it changes.
class ScreenSizeText : public Component {
public:
    static void Describe(Type<ScreenSizeText>& type);

protected:
    void OnUpdate() override;

private:
    Handle<Ombrel::UI::SmartText> m_text;
    int m_lastWidth = -1, m_lastHeight = -1;
};

/// Names the game server's connection, once.
class ServerConnectionDebugText : public Component {
public:
    static void Describe(Type<ServerConnectionDebugText>&) {}

protected:
    void OnFirstFrame() override;
};

/// Hides its object where debug tools do not belong: by default in every run but a QA run.
class DebugObjectDisabler : public Component {
public:
    static void Describe(Type<DebugObjectDisabler>& type);

protected:
    void OnFirstFrame() override;

private:
    bool m_disabledByNoDebug = true;
    /// Not consulted.
    bool m_disabledByVideoBuild = true;
    bool m_disabledByNonEditorBuild = false;
};

/// A page that fires any flow trigger by its typed name.
class DebugFlowMachineUI : public DebugPage {
public:
    static void Describe(Type<DebugFlowMachineUI>& type);

    void RefreshUI();
    void _SubmitTrigger();
    void _CloseOnClick();

protected:
    void OnEnable() override { RefreshUI(); }

private:
    Handle<InputField> m_inputField;
};

/// Fields for a view of the input switch's counts; it has no behaviour.
class DebugInputManagerUI : public Component {
public:
    static void Describe(Type<DebugInputManagerUI>& type);

private:
    Handle<Ombrel::UI::SmartText> m_enableCount, m_disableCount, m_activeText, m_messages;
    Colour m_activeColor{0, 1, 0, 1}, m_inactiveColor{1, 0, 0, 1};
};

/// Fields for a view of the device quality; it has no behaviour.
class DebugQualitySettingsUI : public Component {
public:
    static void Describe(Type<DebugQualitySettingsUI>& type);

private:
    Handle<Ombrel::UI::SmartText> m_qualitySettingsValue, m_qualitySettingsScore, m_gpuModel;
    Handle<SceneObject> m_qualityScoreUI;
};
