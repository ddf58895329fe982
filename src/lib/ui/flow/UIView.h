#pragma once

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "lib/ui/flow/ViewEnterParams.h"

#include <string>

namespace Ombrel::FlatFlowManager {

class UIPopup;
struct UIViewDefinition;

/// The component on the root of a view's scene that the `FlowManager` drives. An override of a hook calls its base
/// first. The two awaited hooks must complete, since every trigger is dropped until they do. A change of phase calls no
/// exit hook: the old screen is simply unloaded.
class UIView : public Component {
public:
    static void Describe(Type<UIView>& type);

    /// Null until the view has been registered, and so during `OnCreate`.
    const UIViewDefinition* ViewDefinition() const { return m_viewDefinition.get(); }
    /// Empty until the view has been registered.
    std::string ViewName() const;

    /// A screen is already current but not yet shown; a popup is already shown and on the stack.
    virtual Task<> OnViewPreEnterRoutine(ViewParams viewEnterParams);
    virtual void OnViewEnter(const ViewParams& /*viewEnterParams*/) {}
    /// A popup has already left the stack. It is skipped when popups are all closed at once.
    virtual Task<> PreExitCoroutine();
    virtual void OnViewExit() {}
    virtual void OnPopupLaunchedOver(const Handle<UIPopup>& /*popup*/) {}
    virtual void OnFocusRegained() {}
    /// The back key, for a view whose definition says `Custom`.
    virtual void PerformCustomBackBehaviour() {}

    virtual void Trigger(const std::string& triggerName, const ViewParams& viewEnterParams = nullptr);

private:
    friend class FlowManager;

    /// As the argument of a binding, `UIView.Trigger(GoToSettings)`, which the bake checks.
    struct TriggerName {
        static TriggerName FromData(const DataNode& node);

        std::string Name;
    };

    void TriggerByName(const TriggerName& trigger) { Trigger(trigger.Name); }

    std::shared_ptr<UIViewDefinition> m_viewDefinition;
};

/// A view that fills the screen. One is current at a time.
class UIScreen : public UIView {
public:
    static void Describe(Type<UIScreen>& type);

    virtual void ReturnToPreviousScreen();
};

/// A view stacked over the current screen.
class UIPopup : public UIView {
public:
    static void Describe(Type<UIPopup>& type);

    /// Closes this popup wherever it is on the stack; nothing once it is closed.
    virtual void ClosePopup();
};

}  // namespace Ombrel::FlatFlowManager

using Ombrel::FlatFlowManager::UIPopup;
using Ombrel::FlatFlowManager::UIScreen;
using Ombrel::FlatFlowManager::UIView;
