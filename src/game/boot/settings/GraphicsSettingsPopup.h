#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/boot/settings/OptionButtons.h"

/// The settings' graphics menu: a button for each quality, lowest first. Applying another quality reboots the game, and
/// one above what the first start's benchmark recommended asks first.
class GraphicsSettingsPopup : public Component {
public:
    static void Describe(Type<GraphicsSettingsPopup>& type);

    void OnApplyClick();
    void OnCancelClick() { m_parentObject->SetActive(false); }

private:
    void OnCreate() override;
    void NewCurrentQuality(const Handle<GraphicsOptionButton>& button);
    bool SelectedHigherThanRecommended() const;

    std::vector<Handle<GraphicsOptionButton>> m_graphicsOptionButtons;
    Handle<SceneObject> m_parentObject;
    /// Counts as the current one while none has been applied.
    std::string m_defaultQuality;

    std::vector<std::string> m_qualityNames;
    std::string m_currentQuality, m_newQuality;
    /// The recommended one.
    std::string m_defaultQualityName;
};

/// Asks whether the player really wants a quality that may be slow. The reboot that follows a yes closes it.
class GraphicsWarningPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        std::function<void()> OnConfirm;
    };

    static void Describe(Type<GraphicsWarningPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void ConfirmOnClick();

private:
    std::shared_ptr<EnterParams> m_enterParams;
};
