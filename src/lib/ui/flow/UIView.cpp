/*
 * Supplies the default hooks of a view, which complete at once, and passes navigation requests on
 * to the one `FlowManager`. Views therefore keep no navigation state of their own apart from their
 * definition. The `Describe` methods register the calls by name.
 */
#include "lib/ui/flow/UIView.h"

#include "engine/assets/Type.h"
#include "lib/ui/flow/FlowManager.h"

namespace Ombrel::FlatFlowManager {

VELMORA_TYPE(UIScreen)
VELMORA_TYPE(UIPopup)

void UIView::Describe(Type<UIView>& type) {
    // Registers the one-argument form, so a view triggered this way is entered with null
    // parameters. It still goes through the virtual `Trigger`, so overrides see it.
    type.Method("Trigger", &UIView::TriggerByName);
}

std::string UIView::ViewName() const {
    return m_viewDefinition ? m_viewDefinition->ViewName : "";
}

Task<> UIView::OnViewPreEnterRoutine(ViewParams) {
    co_return;
}

Task<> UIView::PreExitCoroutine() {
    co_return;
}

void UIView::Trigger(const std::string& triggerName, const ViewParams& viewEnterParams) {
    FlowManager::Instance()->Trigger(triggerName, viewEnterParams);
}

UIView::TriggerName UIView::TriggerName::FromData(const DataNode& node) {
    CheckNames("trigger", node);
    return {node.AsString()};
}

void UIScreen::Describe(Type<UIScreen>& type) {
    type.Base<UIView>().Method("ReturnToPreviousScreen", &UIScreen::ReturnToPreviousScreen);
}

void UIScreen::ReturnToPreviousScreen() {
    FlowManager::Instance()->ReturnToPreviousScreen();
}

void UIPopup::Describe(Type<UIPopup>& type) {
    type.Base<UIView>().Method("ClosePopup", &UIPopup::ClosePopup);
}

void UIPopup::ClosePopup() {
    FlowManager::Instance()->ClosePopup(Handle<UIPopup>(this));
}

}  // namespace Ombrel::FlatFlowManager
