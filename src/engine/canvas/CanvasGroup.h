#pragma once

#include "engine/canvas/RectTransform.h"

/// Fades everything below it, and can make it deaf to touches or let them pass through.
class CanvasGroup : public Component {
public:
    static void Describe(Type<CanvasGroup>& type);

    float Alpha() const { return m_alpha; }
    void SetAlpha(float alpha) { m_alpha = alpha; }
    bool IsInteractable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool BlocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { m_blocksRaycasts = blocks; }
    bool IgnoresParentGroups() const { return m_ignoreParentGroups; }

    /// What all the groups from an object upwards come to.
    struct Effect {
        float alpha = 1;
        bool interactable = true, blocksRaycasts = true;
    };
    static Effect EffectOn(const SceneObject* object);

private:
    void OnEnable() override { RectTransform::Of(*this).roles.group = this; }
    void OnDisable() override { RectTransform::Of(*this).roles.group = nullptr; }

    float m_alpha = 1;
    bool m_interactable = true, m_blocksRaycasts = true, m_ignoreParentGroups = false;
};
