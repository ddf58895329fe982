#pragma once

#include "engine/scene/Component.h"

class CatAgent;
class ImageGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}
class PhotoEditAnimationManager;
class PhotoEditAnimationSelectPanel;
class RectTransform;

/// A small button that floats over one photographed cat and opens the pose panel for it.
class PhotoEditAnimationCatButton : public Component {
public:
    static void Describe(Type<PhotoEditAnimationCatButton>& type);

    /// Floats over `area`, kept inside `within` where there is one.
    void Init(Handle<CatAgent> agent, Handle<PhotoEditAnimationManager> manager, Handle<RectTransform> area,
              Handle<RectTransform> within = {});
    void Select();
    const Handle<CatAgent>& Agent() const { return m_agent; }
    /// Over the cat, half-way from its body to its seat, as the sanctuary's camera sees it; a cat zoomed in on so far
    /// that the point leaves the frame keeps its button at the frame's edge, whole.
    void FollowCat();

protected:
    void OnLateUpdate() override { FollowCat(); }

private:
    Handle<CatAgent> m_agent;
    Handle<PhotoEditAnimationManager> m_manager;
    Handle<RectTransform> m_area;
    Handle<RectTransform> m_within;
};

/// The pose buttons over the photographed cats, and how many cats the player re-posed on this visit.
class PhotoEditAnimationManager : public Component {
public:
    static void Describe(Type<PhotoEditAnimationManager>& type);

    void Initialize(const std::vector<Handle<CatAgent>>& agents);
    void SelectCat(const Handle<CatAgent>& agent);
    int CustomisedCatsCount() const { return static_cast<int>(m_customisedCats.size()); }

    const std::vector<Handle<PhotoEditAnimationCatButton>>& CatButtons() const { return m_buttons; }
    const Handle<PhotoEditAnimationSelectPanel>& SelectionPanel() const { return m_selectionPanel; }

private:
    void OnCatAnimChanged(int catID);

    Handle<PhotoEditAnimationCatButton> m_button;
    std::vector<Handle<PhotoEditAnimationCatButton>> m_buttons;
    Handle<PhotoEditAnimationSelectPanel> m_selectionPanel;
    /// The photo's frame, which the buttons keep inside.
    Handle<RectTransform> m_within;
    std::vector<int> m_customisedCats;
};
