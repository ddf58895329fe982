/*
 * Forwards three calls to the submit screen, doing nothing while the screen's handle is null.
 */
#include "game/photo/scoring/views/PhotoScoreEventBridge.h"

#include "engine/assets/Type.h"
#include "game/photo/scoring/PhotoSubmitScreen.h"

VELMORA_TYPE(PhotoScoreEventBridge)

void PhotoScoreEventBridge::Describe(Type<PhotoScoreEventBridge>& type) {
    using Self = PhotoScoreEventBridge;
    // Each method is registered under a string of its own, so renaming the C++ method does not
    // change the name by which it is found.
    type.Required("photoSubmitScreen", &Self::m_photoSubmitScreen)
        .Method("ShowScoring", &Self::ShowScoring)
        .Method("StartShowingTags", &Self::StartShowingTags)
        .Method("StartChime", &Self::StartChime);
}

void PhotoScoreEventBridge::ShowScoring() {
    if (m_photoSubmitScreen) m_photoSubmitScreen->ShowScoring();
}

void PhotoScoreEventBridge::StartShowingTags() {
    if (m_photoSubmitScreen) m_photoSubmitScreen->StartShowingTags();
}

void PhotoScoreEventBridge::StartChime() {
    if (m_photoSubmitScreen) m_photoSubmitScreen->StartChime();
}
