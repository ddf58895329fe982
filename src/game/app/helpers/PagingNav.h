#pragma once

#include "engine/scene/Component.h"

class TextGraphic;

/// The page indicator under a paged popup: a counter, a row of dots, and turning in both directions, round the ends.
class PagingNav : public Component {
public:
    static void Describe(Type<PagingNav>& type);

    /// With fewer than two pages the indicator hides. The callback runs after every turn.
    void Init(int startingIndex, int count, std::function<void()> callback);
    void Next() { Turn(1); }
    void Prev() { Turn(-1); }
    int Index() const { return m_currentIndex; }

private:
    void Turn(int pages);
    void Refresh();

    Handle<TextGraphic> m_counter;
    Handle<SceneObject> m_selectedPip;
    std::vector<Handle<SceneObject>> m_pips;
    int m_currentIndex = 0, m_count = 0;
    std::function<void()> m_callback;
};
