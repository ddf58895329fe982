#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "game/model/cats/CatData.h"
#include "lib/ui/widgets/AInformationComposite.h"

class CatAgent;
class CatComposite;
class CatRatingComponent;
class InputField;
class UI3DCamera;
class UI3DImage;
class VOSKButton;

namespace Ombrel::UI {
class LocaliseTextBase;
}

// Renaming a cat, and its family tree.

/// Gives one of the player's cats a new name, typed or generated. A name that is the cat's own sends nothing.
class RenameCatPopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(CatPtr cat) : Cat(std::move(cat)) {}

        CatPtr Cat;
    };

    static void Describe(Type<RenameCatPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void OnRandomizeClick();
    void OnEditEnd();
    Routine ConfirmOnClick();

    /// The name that would be sent.
    const std::string& CurrentName() const { return m_currentName; }

protected:
    void OnCreate() override;

private:
    Handle<InputField> m_inputField;
    Handle<CatComposite> m_catComposite;
    Handle<Ombrel::UI::LocaliseTextBase> m_titleText;
    Handle<SceneObject> m_randomiseButton;
    std::string m_onRandomiseNameClick;

    CatPtr m_cat;
    std::string m_currentName;
};

/// A cat with its parents and grandparents, as far as the player knows them, and the cat itself in 3D.
class LineagePopup : public VOSKUIPopup {
public:
    struct EnterParams : ViewEnterParams {
        explicit EnterParams(int catID) : CatID(catID) {}

        int CatID;
    };

    static void Describe(Type<LineagePopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PopulateUI(int catID);
    /// The popup's own scene is the active one while it shows, so that its stage lights the 3D cat.
    void OnFocusRegained() override;
    void OnViewExit() override;

private:
    Handle<CatComposite> m_thisCatComposite, m_motherCatComposite, m_fatherCatComposite;
    Handle<CatComposite> m_mothersMotherCatComposite, m_mothersFatherCatComposite;
    Handle<CatComposite> m_fathersMotherCatComposite, m_fathersFatherCatComposite;
    Handle<CatAgent> m_catAgent;
    Handle<UI3DCamera> m_ui3DCamera;
    Handle<UI3DImage> m_ui3DImage;
    Handle<CatRatingComponent> m_ratingInformation;
    Handle<Scene> m_lastActiveScene;
};

/// One relative from the lineage.
class LineageDetailsPopup : public VOSKUIPopup {
public:
    using EnterParams = LineagePopup::EnterParams;

    static void Describe(Type<LineageDetailsPopup>& type);

    void OnViewEnter(const ViewParams& viewEnterParams) override;

private:
    Handle<CatComposite> m_catComposite;
};

/// A cell of the family tree: the cat, or a question mark for a relative the player does not know.
class CatLineageComponent : public Component, public Ombrel::UI::IInformationView<CatPtr> {
public:
    static void Describe(Type<CatLineageComponent>& type);

    void Show(const CatPtr& cat) override;
    void ButtonOnClick();

private:
    Handle<SceneObject> m_unknownUI, m_normalUI;
    Handle<VOSKButton> m_button;

    int m_catID = -1;
};
