#pragma once

#include "engine/scene/Component.h"

class TextGraphic;

/// A strip of what the last video took off a timer, what this one will, and what the next would.
class SkipTimerStackingValues : public Component {
public:
    static void Describe(Type<SkipTimerStackingValues>& type);

    /// Hides the strip when videos take nothing off that much time. The labels follow the language.
    void ShowSkipTime(int watches, double secondsRemaining);

private:
    void OnCreate() override;
    void RefreshLabels();

    int m_watches = 0;
    double m_secondsRemaining = -1;
    Handle<SceneObject> m_previousBacking;
    Handle<TextGraphic> m_previousLabel;
    Handle<TextGraphic> m_currentLabel;
    Handle<TextGraphic> m_nextLabel;
};
