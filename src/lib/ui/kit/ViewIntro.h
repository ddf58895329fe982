#pragma once

#include "engine/scene/Component.h"

class CanvasGroup;

/// Brings a view in whenever it is shown: one object springs to its size, and some groups fade in. Nothing waits for
/// it.
class ViewIntro : public Component {
public:
    static void Describe(Type<ViewIntro>& type);

private:
    void OnEnable() override;
    void OnDisable() override;

    Handle<SceneObject> m_springs;
    std::vector<Handle<CanvasGroup>> m_fades;
    std::string m_sound;
};
