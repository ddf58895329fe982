#pragma once

#include <vector>

#include "game/events/photo/PhotoEventViews.h"
#include "game/hud/features/EventThemeViews.h"

/// Hands a themed event to the views beneath, after its theme to the theme composite, if there is one.
class ThemedEventComposite : public Ombrel::UI::AInformationComposite<ThemedEventPtr> {
public:
    static void Describe(Type<ThemedEventComposite>& type);
    void Show(const ThemedEventPtr& event, bool reevaluateChildren = false) override;

private:
    Handle<EventThemeComposite> m_themeComposite;
};

/// Shows the objects of one theme and hides the others. An event, a prompt or a chapter is dressed in the season that
/// runs, if one does.
class EventThemeSwapperComponent : public Component,
                                   public Ombrel::UI::IInformationView<EventTheme>,
                                   public Ombrel::UI::IInformationView<PhotoEventPtr>,
                                   public Ombrel::UI::IInformationView<PhotoEventPromptPtr>,
                                   public Ombrel::UI::IInformationView<SagaMapEventPtr>,
                                   public Ombrel::UI::IInformationView<ThemedEventPtr> {
public:
    struct VisualsObject {
        static void Describe(Type<VisualsObject>& type);
        EventTheme m_eventTheme = EventTheme::Default;
        Handle<SceneObject> Object;
    };

    static void Describe(Type<EventThemeSwapperComponent>& type);
    void Show(const EventTheme& theme) override;
    void Show(const PhotoEventPtr& event) override;
    void Show(const PhotoEventPromptPtr& prompt) override;
    void Show(const SagaMapEventPtr& mapEvent) override;
    void Show(const ThemedEventPtr& event) override;

private:
    /// The running season's theme when something is given and a season runs, else the default.
    static EventTheme SeasonFor(bool given);

    std::vector<VisualsObject> m_objects;
};
