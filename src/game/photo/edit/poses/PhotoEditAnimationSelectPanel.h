#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

class CatAgent;
class ClipPlayer;
class ImageGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}
class PhotoEditAnimationSelectPanel;

/// One pose that the chosen cat may take.
class PhotoEditAnimationSelectButton : public Component {
public:
    static void Describe(Type<PhotoEditAnimationSelectButton>& type);

    void Initialize(Handle<PhotoEditAnimationSelectPanel> panel, int animation);
    void SelectAnimation();
    void PlayIntroAnim() const;
    void UpdateSelectedState(int selected) const;
    int Animation() const { return m_animation; }

private:
    Handle<Ombrel::UI::LocaliseTextBase> m_text;
    Handle<ImageGraphic> m_image;
    Handle<ClipPlayer> m_introAnimation;
    Handle<SceneObject> m_selectedObject;
    int m_animation = -1;
    Handle<PhotoEditAnimationSelectPanel> m_panel;
};

/// The poses that one cat's place allows, as round buttons on a half circle, or on a whole one when there are more than
/// `halfCircleThreshold`, with a preview of the cat. A choice poses the cat in the scene and in the preview at once.
class PhotoEditAnimationSelectPanel : public Component {
public:
    static void Describe(Type<PhotoEditAnimationSelectPanel>& type);

    /// Where pose button `j` of `count` goes, for the half axes `offset`.
    static Vec2 ButtonPosition(int j, int count, int halfCircleThreshold, Vec2 offset);

    void SetupPanel(const Handle<CatAgent>& catAgent);
    void SelectAnimation(int anim);
    void ClosePanel();
    void UpdateSelectedIcon(int selected);

    bool IsOpen() const { return Object().IsActiveSelf(); }
    const Handle<CatAgent>& SelectedCat() const { return m_selectedCat; }
    const Handle<CatAgent>& PreviewCat() const { return m_previewCat; }
    const std::vector<Handle<PhotoEditAnimationSelectButton>>& Buttons() const { return m_buttons; }
    int ShownButtons() const { return static_cast<int>(m_validIdles.size()); }

    Event<int> OnCatAnimChanged;

private:
    Routine PlayIntros(int count);

    Handle<CatAgent> m_previewCat;
    Handle<PhotoEditAnimationSelectButton> m_button;
    std::vector<Handle<PhotoEditAnimationSelectButton>> m_buttons;
    Vec2 m_offsetVec{-400, 400};
    float m_animDelay = 0.2f;
    Handle<SceneObject> m_darkenator;
    int m_halfCircleThreshold = 8;
    Handle<Ombrel::UI::LocaliseTextBase> m_text;

    Handle<CatAgent> m_selectedCat;
    std::vector<int> m_validIdles;
};
