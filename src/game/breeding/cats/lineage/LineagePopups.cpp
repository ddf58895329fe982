/*
 * Runs the popups that rename a cat and show its parents and grandparents, plus the cell that
 * stands for one relative. While renaming, m_currentName holds the name to send, apart from the
 * raw text in the field: a generated name or a finished edit updates it, and confirming compares
 * it with the cat's own name before asking the server. The family tree looks relatives up by ID
 * through the current user and hands null to a composite where there is none. Clicking a known
 * cell passes on just the cat's ID, and the details popup looks the cat up again.
 */
#include "game/breeding/cats/lineage/LineagePopups.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/scene/Scenes.h"
#include "game/app/input/EnableInputScope.h"
#include "game/breeding/NameManager.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(RenameCatPopup)
VELMORA_TYPE(LineagePopup)
VELMORA_TYPE(LineageDetailsPopup)
VELMORA_TYPE(CatLineageComponent)

namespace {

/// Null for a relative that the player does not know, -1 among them.
CatPtr Relative(int catID) {
    // Zero and negative IDs never reach the lookup, so a cat whose MotherID is -1 simply has a
    // null mother.
    return catID > 0 ? VOSKUser::Current()->GetCat(catID) : nullptr;
}

}  // namespace

void RenameCatPopup::Describe(Type<RenameCatPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("inputField", &RenameCatPopup::m_inputField)
        .Required("catComposite", &RenameCatPopup::m_catComposite)
        .Required("titleText", &RenameCatPopup::m_titleText)
        .Optional("randomiseButton", &RenameCatPopup::m_randomiseButton)
        .Optional("onRandomiseNameClick", &RenameCatPopup::m_onRandomiseNameClick)
        .Names("sound")
        .Method("OnRandomizeClick", &RenameCatPopup::OnRandomizeClick)
        .Method("OnEditEnd", &RenameCatPopup::OnEditEnd)
        .Method("ConfirmOnClick", &RenameCatPopup::ConfirmOnClick);
}

void RenameCatPopup::OnCreate() {
    VOSKUIPopup::OnCreate();
    // The limit does not depend on the cat, so it is set once at creation and not on each entry.
    m_inputField->SetCharacterLimit(NameManager::Instance()->CharacterLimit());
}

void RenameCatPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    // Missing params and a null cat are both refused here, because the later handlers use m_cat
    // without checking it.
    if (!params || !params->Cat) throw std::invalid_argument("RenameCatPopup needs a cat");
    m_cat = params->Cat;
    m_catComposite->Show(m_cat);
    m_inputField->SetTextWithoutNotify(m_cat->Name());
    // Starting from the cat's own name means that confirming without an edit closes the popup and
    // sends no request.
    m_currentName = m_cat->Name();
    NameManager::Instance()->ResetNamingTracking();
    m_titleText->SetKey(m_cat->CatSex() == CatSex::Female ? "renaming.rename_female" : "renaming.rename_male");
}

void RenameCatPopup::OnRandomizeClick() {
    m_inputField->SetTextWithoutNotify(NameManager::Instance()->GenerateName());
    // The name is read back from the field and passed through Typed, so that a generated name is
    // held in the same form as one entered by hand.
    m_currentName = NameManager::Typed(m_inputField->Text());
    if (!m_onRandomiseNameClick.empty()) AudioManager::Instance()->PlayOneShot(m_onRandomiseNameClick);
}

void RenameCatPopup::OnEditEnd() {
    const std::string typed = NameManager::Typed(m_inputField->Text());
    // An edit that leaves nothing is undone. If the last name taken was "Milo" and the player
    // clears the field, "Milo" comes back, m_currentName is untouched and no custom name is
    // reported.
    if (typed.empty()) {
        m_inputField->SetTextWithoutNotify(m_currentName);
        return;
    }
    NameManager::Instance()->OnCustomNameEntered();
    m_currentName = typed;
}

Routine RenameCatPopup::ConfirmOnClick() {
    // An edit that is still open is ended first, so that its text can reach m_currentName through
    // OnEditEnd before the comparison below.
    if (m_inputField->IsEditing()) m_inputField->EndEditing();
    if (m_currentName == m_cat->Name()) {
        ClosePopup();
        co_return;
    }
    bool renamed = false;
    {
        // The braces limit the input block to the request. Input is free again before the result
        // is acted on, whichever way it went.
        const EnableInputScope blockInput(false, "Renaming cat", true);
        renamed =
            co_await VOSK::Online::GetService<VOSK::Online::VOSKCatService>()->RenameCat(m_cat->ID(), m_currentName);
    }
    // When the rename is not accepted the popup stays open and m_currentName is kept, so the
    // player can confirm again or choose another name.
    if (renamed) ClosePopup();
}

void LineagePopup::Describe(Type<LineagePopup>& type) {
    using Self = LineagePopup;
    // The seven composites are required because PopulateUI uses them unchecked. The optional parts
    // are each tested there before use.
    type.Base<VOSKUIPopup>()
        .Required("thisCatComposite", &Self::m_thisCatComposite)
        .Required("motherCatComposite", &Self::m_motherCatComposite)
        .Required("fatherCatComposite", &Self::m_fatherCatComposite)
        .Required("mothersMotherCatComposite", &Self::m_mothersMotherCatComposite)
        .Required("mothersFatherCatComposite", &Self::m_mothersFatherCatComposite)
        .Required("fathersMotherCatComposite", &Self::m_fathersMotherCatComposite)
        .Required("fathersFatherCatComposite", &Self::m_fathersFatherCatComposite)
        .Optional("catAgent", &Self::m_catAgent)
        .Optional("ui3DCamera", &Self::m_ui3DCamera)
        .Optional("ui3DImage", &Self::m_ui3DImage)
        .Optional("ratingInformation", &Self::m_ratingInformation);
}

void LineagePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    if (!params) throw std::invalid_argument("LineagePopup needs a cat");
    // Filling comes first because it throws for a cat that the player does not have, and the
    // active scene must not have been switched by then.
    PopulateUI(params->CatID);
    // The previous scene has to be noted before the next line replaces it, or OnViewExit would
    // have nothing to go back to.
    m_lastActiveScene = &Scenes::Active();
    Scenes::SetActive(Object().GetScene());
}

void LineagePopup::OnFocusRegained() {
    VOSKUIPopup::OnFocusRegained();
    // m_lastActiveScene is deliberately left alone here: it must keep the scene from before the
    // entry, not one that was active under another popup.
    Scenes::SetActive(Object().GetScene());
}

void LineagePopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    // Nothing was recorded if the entry threw early. Clearing the handle afterwards keeps a second
    // exit from switching scenes again.
    if (m_lastActiveScene) Scenes::SetActive(*m_lastActiveScene);
    m_lastActiveScene = nullptr;
}

void LineagePopup::PopulateUI(int catID) {
    const CatPtr cat = VOSKUser::Current()->GetCat(catID);
    if (!cat) throw std::invalid_argument("LineagePopup needs one of the player's cats");
    const CatPtr mother = Relative(cat->MotherID());
    const CatPtr father = Relative(cat->FatherID());
    m_thisCatComposite->Show(cat);
    m_motherCatComposite->Show(mother);
    m_fatherCatComposite->Show(father);
    // Grandparents are reached only through the parent's own record. If the mother is unknown,
    // both of her parents are shown as unknown too, even if the player happens to have one of
    // them.
    m_mothersMotherCatComposite->Show(mother ? Relative(mother->MotherID()) : nullptr);
    m_mothersFatherCatComposite->Show(mother ? Relative(mother->FatherID()) : nullptr);
    m_fathersMotherCatComposite->Show(father ? Relative(father->MotherID()) : nullptr);
    m_fathersFatherCatComposite->Show(father ? Relative(father->FatherID()) : nullptr);
    if (m_catAgent) m_catAgent->Initialise(cat);
    // The camera and the image are paired by this name, so both calls must use the same one.
    if (m_ui3DCamera) m_ui3DCamera->SetHandleName("LineageCat");
    if (m_ui3DImage) m_ui3DImage->SetTargetHandleName("LineageCat");
    if (m_ratingInformation) m_ratingInformation->Show(cat->Rating());
}

void LineageDetailsPopup::Describe(Type<LineageDetailsPopup>& type) {
    type.Base<VOSKUIPopup>().Required("catComposite", &LineageDetailsPopup::m_catComposite);
}

void LineageDetailsPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    // Unlike LineagePopup, this one does not throw without params but passes null to the
    // composite.
    m_catComposite->Show(params ? VOSKUser::Current()->GetCat(params->CatID) : nullptr);
}

void CatLineageComponent::Describe(Type<CatLineageComponent>& type) {
    type.Required("unknownUI", &CatLineageComponent::m_unknownUI)
        .Required("normalUI", &CatLineageComponent::m_normalUI)
        .Optional("button", &CatLineageComponent::m_button)
        .Method("ButtonOnClick", &CatLineageComponent::ButtonOnClick);
}

void CatLineageComponent::Show(const CatPtr& cat) {
    m_unknownUI->SetActive(!cat);
    m_normalUI->SetActive(cat != nullptr);
    // Just the ID is kept, with -1 marking an unknown relative. The button state and the click
    // handler both depend on that mark.
    m_catID = cat ? cat->ID() : -1;
    if (m_button) m_button->SetInteractable(m_catID != -1);
}

void CatLineageComponent::ButtonOnClick() {
    // The button is optional, so its disabled state cannot be the sole guard against a click on an
    // unknown relative.
    if (m_catID == -1) return;
    // LineageDetailsPopup reuses LineagePopup's EnterParams through an alias, which is why this
    // type suits it.
    FlowManager::Instance()->Trigger("LineageDetailsPopup", std::make_shared<LineagePopup::EnterParams>(m_catID));
}
