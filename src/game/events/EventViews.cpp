/*
 * Switches scene objects to fit the season of an event. The swapper's other Show overloads reduce
 * what they are given to one theme and pass it to the overload for EventTheme, which does the
 * switching. The composite hands on the theme first and then the event, through its base class.
 */
#include "game/events/EventViews.h"

#include "engine/assets/Type.h"
#include "game/app/GameContext.h"
#include "game/events/ScheduledEventManager.h"
#include "game/hud/helpers/EngineUtils.h"

VELMORA_TYPE(ThemedEventComposite)
VELMORA_TYPE(EventThemeSwapperComponent)

void ThemedEventComposite::Describe(Type<ThemedEventComposite>& type) {
    type.Optional("themeComposite", &ThemedEventComposite::m_themeComposite);
}

void ThemedEventComposite::Show(const ThemedEventPtr& event, bool reevaluateChildren) {
    if (m_themeComposite) m_themeComposite->Show(event ? event->Theme() : EventTheme::Default);
    AInformationComposite::Show(event, reevaluateChildren);
}

void EventThemeSwapperComponent::VisualsObject::Describe(Type<VisualsObject>& type) {
    type.Required("theme", &VisualsObject::m_eventTheme).Required("object", &VisualsObject::Object);
}

void EventThemeSwapperComponent::Describe(Type<EventThemeSwapperComponent>& type) {
    type.Required("objects", &EventThemeSwapperComponent::m_objects);
}

// Only whether something was given counts; the theme is that of the manager's ThemedEvent, not of
// the thing shown.
EventTheme EventThemeSwapperComponent::SeasonFor(bool given) {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    return given && schedule && schedule->ThemedEvent ? schedule->ThemedEvent->Theme() : EventTheme::Default;
}

void EventThemeSwapperComponent::Show(const EventTheme& theme) {
    // Without an entry for the theme everything listed is hidden, as Default is not tried instead.
    // An object listed twice ends up as its last entry says.
    for (const VisualsObject& visuals : m_objects)
        EngineUtils::SetActiveSafe(visuals.Object, visuals.m_eventTheme == theme);
}

void EventThemeSwapperComponent::Show(const PhotoEventPtr& event) {
    Show(SeasonFor(event != nullptr));
}

void EventThemeSwapperComponent::Show(const PhotoEventPromptPtr& prompt) {
    Show(SeasonFor(prompt != nullptr));
}

void EventThemeSwapperComponent::Show(const SagaMapEventPtr& mapEvent) {
    Show(SeasonFor(mapEvent != nullptr));
}

void EventThemeSwapperComponent::Show(const ThemedEventPtr& event) {
    Show(event ? event->Theme() : EventTheme::Default);
}
