/*
 * Small views that redraw from the cat or stall handed to Show and keep nothing of it between
 * calls. Each handles null itself, by hiding its timer or falling back to a default.
 */
#include "game/breeding/KittenViews.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/model/TimerUI.h"

VELMORA_TYPE(CatKittenTimerComponent)
VELMORA_TYPE(CatKittenTimerTotalComponent)
VELMORA_TYPE(CatAgeSwapper)
VELMORA_TYPE(BreedingStallComposite)
VELMORA_TYPE(StallLitterSizeComponent)

void CatKittenTimerComponent::Describe(Type<CatKittenTimerComponent>& type) {
    type.Required("timer", &CatKittenTimerComponent::m_timer);
}

void CatKittenTimerComponent::Show(const CatPtr& cat) {
    // A null cat, an adult and a kitten without a timestamp all end up as nullopt, so a single
    // branch hides the timer.
    const auto growsUp = cat && cat->IsKitten() ? cat->KittenGrowthTimestamp() : std::nullopt;
    if (growsUp) {
        m_timer->Show(*growsUp);
    } else {
        m_timer->Hide();
    }
}

void CatKittenTimerTotalComponent::Describe(Type<CatKittenTimerTotalComponent>& type) {
    type.Required("timer", &CatKittenTimerTotalComponent::m_timer);
}

void CatKittenTimerTotalComponent::Show(const CatPtr& cat) {
    if (!cat || !cat->IsKitten()) return m_timer->Hide();
    // Passes a length where the view above passes a moment: with KittenSeconds at 3600 it shows
    // one hour, however old the kitten is.
    m_timer->Show(TimeSpan::FromSeconds(BalancingSettings::Current().Breeding.KittenSeconds));
}

void CatAgeSwapper::Describe(Type<CatAgeSwapper>& type) {
    type.Optional("catObjects", &CatAgeSwapper::m_catObjects)
        .Optional("kittenObjects", &CatAgeSwapper::m_kittenObjects);
}

void CatAgeSwapper::Show(const CatPtr& cat) {
    // Null counts as an adult, so the first set of objects shows.
    const bool kitten = cat && cat->IsKitten();
    for (const auto& object : m_catObjects) object->SetActive(!kitten);
    for (const auto& object : m_kittenObjects) object->SetActive(kitten);
}

void StallLitterSizeComponent::Describe(Type<StallLitterSizeComponent>& type) {
    type.Required("text", &StallLitterSizeComponent::m_text);
}

void StallLitterSizeComponent::Show(const BreedingStallPtr& stall) {
    // An empty stall reference prints 0 instead of leaving the last number standing.
    m_text->SetText(std::to_string(stall ? stall->LitterSize() : 0));
}
