#pragma once

#include "game/balancing/presentation/EventThemeDatabase.h"
#include "game/model/ScheduledEvents.h"
#include "lib/ui/widgets/AInformationComposite.h"

class Graphic;
class ImageGraphic;
namespace Balancing {
struct ChapterData;
}

// Views that dress the saga map for the event that is running.

class EventThemeComposite : public Ombrel::UI::AInformationComposite<EventTheme> {};

/// Null stands for no event.
class SagaMapEventComposite : public Ombrel::UI::AInformationComposite<SagaMapEventPtr> {};

/// Follows the schedule by itself while it is enabled. A player who has not unlocked event chapters sees none.
class SagaMapEventAutoComposite : public SagaMapEventComposite {
private:
    void OnEnable() override;
    void OnDisable() override;
    void OnEventsUpdated();
};

/// Gives a graphic one of the theme's colours.
class SagaMapThemeColourComponent : public Component,
                                    public Ombrel::UI::IInformationView<EventTheme>,
                                    public Ombrel::UI::IInformationView<EventThemeData>,
                                    public Ombrel::UI::IInformationView<SagaMapEventPtr> {
public:
    static void Describe(Type<SagaMapThemeColourComponent>& type);

    void Show(const EventThemeData& themeData) override;
    void Show(const EventTheme& theme) override;
    /// An event chapter takes the theme of the season, if there is one.
    void Show(const SagaMapEventPtr& mapEvent) override;

private:
    ThemeColourRole m_colourToUse = ThemeColourRole::Title;
    Handle<Graphic> m_graphic;
};

/// Shows one of the theme's decorations, or nothing if it has too few.
class SagaMapEventFlavourComponent : public Component, public Ombrel::UI::IInformationView<EventTheme> {
public:
    static void Describe(Type<SagaMapEventFlavourComponent>& type);

    void Show(const EventTheme& theme) override;

private:
    int m_iconToUse = 0;
    Handle<ImageGraphic> m_flavourImage;
};

/// Hides the cover of a chapter that names none.
class ChapterCoverImageComponent : public Component,
                                   public Ombrel::UI::IInformationView<std::shared_ptr<const Balancing::ChapterData>> {
public:
    static void Describe(Type<ChapterCoverImageComponent>& type);

    void Show(const std::shared_ptr<const Balancing::ChapterData>& chapter) override;

private:
    Handle<ImageGraphic> m_coverImage;
};
