#pragma once

#include "engine/scene/Component.h"

namespace Ombrel::UI {
class LocaliseTextBase;
}

/// Lays an object out again at once whenever a text has been translated.
class RebuildLayoutOnLocalisationUpdate : public Component {
public:
    static void Describe(Type<RebuildLayoutOnLocalisationUpdate>& type);

private:
    void OnCreate() override;

    Handle<Ombrel::UI::LocaliseTextBase> m_localiseText;
    Handle<SceneObject> m_rect;
};

/// Keeps other objects active exactly while it is enabled.
class EnabledMirror : public Component {
public:
    static void Describe(Type<EnabledMirror>& type);

private:
    void OnEnable() override { Mirror(true); }
    void OnDisable() override { Mirror(false); }
    void Mirror(bool active) const;

    std::vector<Handle<SceneObject>> m_visibilityObjects;
};

/// Marks a text that may be overwritten from outside.
class VOSKForceOverwriteText : public Component {
public:
    static void Describe(Type<VOSKForceOverwriteText>& type);

    bool Overwrite() const { return m_overwrite; }

private:
    bool m_overwrite = false;
};
