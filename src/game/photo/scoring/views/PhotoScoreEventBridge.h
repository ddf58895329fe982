#pragma once

#include "engine/scene/Component.h"

class PhotoSubmitScreen;

/// Sits on the submit screen's animated score panel, so that the panel's animations reach the screen: the intro shows
/// the photo's score and starts the count-up, and the grade's animation rings its chime as the badge lands.
class PhotoScoreEventBridge : public Component {
public:
    static void Describe(Type<PhotoScoreEventBridge>& type);

    void ShowScoring();
    void StartShowingTags();
    void StartChime();

private:
    Handle<PhotoSubmitScreen> m_photoSubmitScreen;
};
