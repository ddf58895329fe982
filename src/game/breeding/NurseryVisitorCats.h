#pragma once

#include <vector>

#include "engine/base/Maths.h"
#include "engine/scene/Component.h"
#include "game/model/cats/CatData.h"

class CatComposite;
class Graphic;
class NewGeneBadge;
class VisitorCatDisplay;

/// The nursery's visitors as a row of portraits, the special guest's apart, with the details of the one tapped.
class NurseryVisitorCats : public Component {
public:
    static void Describe(Type<NurseryVisitorCats>& type);

    void ShowVisitorCats(bool overrideHide);
    /// A second tap on the same visitor closes the details.
    void TogglePanel(const CatPtr& cat, int index, const Handle<VisitorCatDisplay>& display);
    void ClosePanel();

    const CatPtr& CurrentCat() const { return m_currentCat; }
    /// The special guest's portrait comes after the others', and has the arrow after theirs.
    int SpecialGuestIndex() const { return static_cast<int>(m_displays.size()); }

protected:
    void OnCreate() override;

private:
    std::vector<Handle<VisitorCatDisplay>> m_displays;
    Handle<VisitorCatDisplay> m_specialGuestDisplay;
    Handle<SceneObject> m_specialGuestContainer;
    Handle<SceneObject> m_detailsPanel;
    Handle<CatComposite> m_panelComposite;
    std::vector<Handle<NewGeneBadge>> m_newGeneBadges;
    /// One pointer for each display position.
    std::vector<Handle<SceneObject>> m_arrows;
    Handle<SceneObject> m_closeProfilePanelButton;

    CatPtr m_currentCat;
    Handle<VisitorCatDisplay> m_currentDisplay;
    /// Whose details have been open since the panel was made: their badges have played.
    std::vector<int> m_seenCats;
};

/// One visitor's portrait in the nursery.
class VisitorCatDisplay : public Component {
public:
    static void Describe(Type<VisitorCatDisplay>& type);

    void Show(const CatPtr& cat, int index);
    void OnClick();
    void ToggleOutline(bool on);
    void TintImages(bool on);

    const CatPtr& Cat() const { return m_catData; }

private:
    Handle<CatComposite> m_composite;
    Handle<NurseryVisitorCats> m_nurseryVisitorCats;
    Handle<SceneObject> m_outlineHighlight;
    Handle<Graphic> m_portrait, m_background;
    Colour m_default = Colour::White();
    Colour m_portraitSelected{0.78f, 0.78f, 0.78f, 1}, m_backgroundSelected{0.85f, 0.85f, 0.85f, 1};

    CatPtr m_catData;
    int m_index = -1;
};
