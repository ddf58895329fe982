#pragma once

#include <map>

#include "lib/ui/flow/FlowManager.h"

/// The game's flow manager. It adds the game's rules for the back key, the prompt before quitting, and two ways for the
/// tutorial and the rewards to steer navigation: replacing a trigger once, and firing one after a view has been left.
class VoskFlowManager : public FlowManager {
public:
    static Handle<VoskFlowManager> Instance() { return FlowManager::Instance().As<VoskFlowManager>(); }
    /// True from `QueueTriggerAfterView` until the transition that its trigger starts has ended.
    static bool ViewQueued();
    static void QuitGame(bool confirm);

    void Trigger(const std::string& triggerName, const ViewParams& viewEnterParams = nullptr) override;
    /// Ignored while input is blocked.
    void OnBackButtonHit() override;

    /// The next time `trigger` is fired, `overrideTrigger` is fired in its place.
    void AddTriggerOverride(const std::string& trigger, const std::string& overrideTrigger);
    /// Waits for the view to be on top and then to be left.
    void QueueTriggerAfterView(const std::string& trigger, const ViewParams& enterParams, const std::string& viewName);
    bool IsPopupOpenInStack(std::string_view viewName) const;
    /// The prompt that asks whether to leave the game; also what a screen shows for the back key mid-conversation.
    void ShowExitGameUI() override;

protected:
    void OnUpdate() override;

private:
    Routine TriggerAfterView(std::string trigger, ViewParams enterParams, std::string viewName);

    std::map<std::string, std::string> m_triggerOverrides;
    bool m_viewQueued = false;
};
