#pragma once

#include <vector>

#include "game/app/views/VOSKUIPopup.h"
#include "game/breeding/CatRevealParams.h"
#include "game/model/VOSKUser.h"

class CatAgent;
class CatComposite;
class CatSkillComponent;
class InputField;
namespace Ombrel::UI {
class SmartText;
}
using Ombrel::UI::SmartText;
class UI3DCamera;
class UI3DImage;
class VOSKButton;

/// Presents a newly arrived cat ("CatReveal"): the cat on stage, its skills, the genes the player has never owned,
/// and its name, proposed and editable. It talks to its opener only through `CatRevealScreenParams`.
class CatRevealScreen : public VOSKUIPopup {
public:
    using CatRevealScreenParams = ::CatRevealScreenParams;

    static void Describe(Type<CatRevealScreen>& type);
    /// Which idle suits each personality gene.
    static int GetPersonalityAnimIndex(int personalityID);
    /// Whether a reveal presents the genes that the cat is the first to show; true unless the tutorial holds them back.
    static bool ShowNewGenesAllowed();
    static void SetShowNewGenesAllowed(bool allowed);

    void OnViewEnter(const ViewParams& viewEnterParams) override;
    void PerformCustomBackBehaviour() override {}

    void _OnRandomizeClick();
    void _OnEditEnd();
    void _OnContinueClick();

    const CatPtr& Cat() const { return m_cat; }
    const std::string& CurrentName() const { return m_currentName; }

private:
    void UpdateCatInfo();
    void PopulateSkills();
    void ShowNewGenes();

    std::vector<Handle<CatComposite>> m_catComposites;
    Handle<CatAgent> m_adultCatAgent, m_kittenCatAgent;
    Handle<UI3DCamera> m_camera;
    Handle<UI3DImage> m_image;
    Handle<CatSkillComponent> m_passiveSkillComponent, m_activeSkillComponent;
    Handle<VOSKButton> m_confirmNameButton;
    Handle<InputField> m_inputField;
    Handle<SmartText> m_catNameText;
    Handle<SceneObject> m_newGeneParent;
    /// One entry for each of pattern, eyes and body, each showing that gene when it is new.
    std::vector<Handle<SceneObject>> m_geneEntries;

    std::shared_ptr<CatRevealScreenParams> m_enterParams;
    CatPtr m_cat;
    std::string m_currentName;
    VOSKUser::GeneMap m_newGeneID;
};
