/*
 * Passes the running event and its theme on to the graphics of the saga map.
 * SagaMapEventAutoComposite listens to the schedule between OnEnable and OnDisable and shows the
 * current map event, or null. The views turn what they are shown into a colour, a sprite or a
 * visible cover, and a theme that the database does not find leaves a graphic as it was.
 */
#include "game/hud/features/EventThemeViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/GameContext.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/presentation/EventThemeDatabase.h"
#include "game/model/IRunningEvents.h"
#include "game/model/IUnlockedFeatures.h"

VELMORA_TYPE(EventThemeComposite)
VELMORA_TYPE(SagaMapEventComposite)
VELMORA_TYPE(SagaMapEventAutoComposite)
VELMORA_TYPE(SagaMapThemeColourComponent)
VELMORA_TYPE(SagaMapEventFlavourComponent)
VELMORA_TYPE(ChapterCoverImageComponent)

namespace {

// Null if the manager is missing or does not offer the interface, so callers test it before use.
Handle<IRunningEvents> Schedule() {
    return AsInterface<IRunningEvents>(GameContext::Instance()->ScheduledEventManager);
}

}  // namespace

void SagaMapEventAutoComposite::OnEnable() {
    if (Schedule()) Schedule()->EventsUpdatedEvent().Subscribe(this, &SagaMapEventAutoComposite::OnEventsUpdated);
    // Changes made while the object was disabled raised nothing here, so the present state is
    // fetched at once.
    OnEventsUpdated();
}

void SagaMapEventAutoComposite::OnDisable() {
    if (Schedule()) Schedule()->EventsUpdatedEvent().Unsubscribe(this);
}

void SagaMapEventAutoComposite::OnEventsUpdated() {
    const auto features = AsInterface<IUnlockedFeatures>(GameContext::Instance()->FeatureManager);
    // A missing schedule and a locked feature both end in Show(nullptr). The feature manager is
    // not tested, so it must exist wherever a schedule does.
    const bool shown = Schedule() && features->IsUnlocked(Features::EventMap);
    Show(shown ? Schedule()->MapEvent() : nullptr);
}

void SagaMapThemeColourComponent::Describe(Type<SagaMapThemeColourComponent>& type) {
    type.Optional("colourToUse", &SagaMapThemeColourComponent::m_colourToUse)
        .Required("graphic", &SagaMapThemeColourComponent::m_graphic);
}

void SagaMapThemeColourComponent::Show(const EventThemeData& themeData) {
    m_graphic->SetColour(themeData.ColourFor(m_colourToUse));
}

void SagaMapThemeColourComponent::Show(const EventTheme& theme) {
    if (const EventThemeData* themeData = EventThemeDatabase::Instance()->GetTheme(theme, true)) {
        Show(*themeData);
    }
}

// The three overloads form a chain from event to theme to theme data, and only the last sets the
// colour. The event itself is merely tested for null: its season supplies the theme, and without
// an event, schedule or season the default theme is used.
void SagaMapThemeColourComponent::Show(const SagaMapEventPtr& mapEvent) {
    const auto season = mapEvent && Schedule() ? Schedule()->Season() : nullptr;
    Show(season ? season->Theme() : EventTheme::Default);
}

void SagaMapEventFlavourComponent::Describe(Type<SagaMapEventFlavourComponent>& type) {
    type.Optional("iconToUse", &SagaMapEventFlavourComponent::m_iconToUse)
        .Required("flavourImage", &SagaMapEventFlavourComponent::m_flavourImage);
}

void SagaMapEventFlavourComponent::Show(const EventTheme& theme) {
    const EventThemeData* themeData = EventThemeDatabase::Instance()->GetTheme(theme, true);
    if (!themeData) return;

    const auto sprite = themeData->GetMapFlavour(m_iconToUse);
    // The image is switched back on as well as off, since an earlier theme may have had no sprite
    // for this place.
    m_flavourImage->SetEnabled(sprite != nullptr);
    if (sprite) m_flavourImage->SetSprite(sprite);
}

void ChapterCoverImageComponent::Describe(Type<ChapterCoverImageComponent>& type) {
    type.Required("coverImage", &ChapterCoverImageComponent::m_coverImage);
}

void ChapterCoverImageComponent::Show(const std::shared_ptr<const Balancing::ChapterData>& chapter) {
    // Only visibility is decided here, and no sprite is set. A null chapter hides the cover too.
    m_coverImage->Object().SetActive(chapter && !chapter->SpriteName.empty());
}
