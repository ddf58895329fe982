/*
 * Shows or hides a panel and moves the event system's selection along with it. The screen created
 * last is the one `Instance` returns, and it starts hidden.
 */
#include "game/app/helpers/OnScreenDebugLogScreen.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/events/EventSystem.h"

VELMORA_TYPE(OnScreenDebugLogScreen)

namespace {

Resettable<Handle<OnScreenDebugLogScreen>> s_instance;

}  // namespace

void OnScreenDebugLogScreen::Describe(Type<OnScreenDebugLogScreen>& type) {
    type.Required("content", &OnScreenDebugLogScreen::m_content)
        .Optional("initialSelection", &OnScreenDebugLogScreen::m_initialSelection)
        .Method("Show", &OnScreenDebugLogScreen::Show)
        .Method("Close", &OnScreenDebugLogScreen::Close);
}

Handle<OnScreenDebugLogScreen> OnScreenDebugLogScreen::Instance() {
    return *s_instance;
}

void OnScreenDebugLogScreen::OnCreate() {
    *s_instance = this;
    m_content->SetActive(false);
}

void OnScreenDebugLogScreen::Show(bool show) {
    m_content->SetActive(show);
    const auto input = EventSystem::Current();
    // Without an event system the panel is still switched; only the selection is left alone.
    if (!input) return;
    // Read before the call below replaces it, so that hiding the panel can give it back.
    if (show) m_previousSelection = input->Selected();
    input->SetSelected(show ? m_initialSelection : m_previousSelection);
}
