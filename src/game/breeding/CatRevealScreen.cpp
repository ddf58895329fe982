#include "game/breeding/CatRevealScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/controls/InputField.h"
#include "game/app/GameContext.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/NameManager.h"
#include "game/breeding/NewGeneEntryUI.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(CatRevealScreen)

namespace {

/// Held the other way round, so that a fresh process shows them.
Resettable<bool> s_newGenesHeldBack;

}  // namespace

CatRevealScreenParams::CatRevealScreenParams(int catRevealedID, int motherCatID, int fatherCatID, bool isKitten)
    : CatRevealedID(catRevealedID),
      MotherCatID(motherCatID),
      FatherCatID(fatherCatID),
      IsKitten(isKitten),
      CatData(VOSKUser::Current() ? VOSKUser::Current()->GetCat(catRevealedID) : nullptr) {}

CatRevealScreenParams::CatRevealScreenParams(CatPtr cat, bool isKitten)
    : CatRevealedID(cat ? cat->ID() : -1),
      MotherCatID(cat ? cat->MotherID() : -1),
      FatherCatID(cat ? cat->FatherID() : -1),
      IsKitten(isKitten),
      CatData(std::move(cat)) {}

void CatRevealScreen::Describe(Type<CatRevealScreen>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("catComposites", &CatRevealScreen::m_catComposites)
        .Required("adultCatAgent", &CatRevealScreen::m_adultCatAgent)
        .Required("kittenCatAgent", &CatRevealScreen::m_kittenCatAgent)
        .Required("camera", &CatRevealScreen::m_camera)
        .Required("image", &CatRevealScreen::m_image)
        .Optional("passiveSkillComponent", &CatRevealScreen::m_passiveSkillComponent)
        .Optional("activeSkillComponent", &CatRevealScreen::m_activeSkillComponent)
        .Required("confirmNameButton", &CatRevealScreen::m_confirmNameButton)
        .Required("inputField", &CatRevealScreen::m_inputField)
        .Required("catNameText", &CatRevealScreen::m_catNameText)
        .Optional("newGeneParent", &CatRevealScreen::m_newGeneParent)
        .Optional("genePopups", &CatRevealScreen::m_genePopups)
        .Optional("topRow", &CatRevealScreen::m_topRow)
        .Optional("bottomRow", &CatRevealScreen::m_bottomRow)
        .Optional("continueButton", &CatRevealScreen::m_continueButton)
        .Optional("canvasGroup", &CatRevealScreen::m_canvasGroup)
        .Optional("geneInfo", &CatRevealScreen::m_geneInfo)
        .Optional("introTiming", &CatRevealScreen::m_introTiming)
        .Optional("timeBetweenBadges", &CatRevealScreen::m_timeBetweenBadges)
        .Optional("timeBetweenGenesArrive", &CatRevealScreen::m_timeBetweenGenesArrive)
        .Optional("timeBetweenGenesLeave", &CatRevealScreen::m_timeBetweenGenesLeave)
        .Optional("continueButtonWait", &CatRevealScreen::m_continueButtonWait)
        .Method("NewGenesButtonClicked", &CatRevealScreen::NewGenesButtonClicked)
        .Method("_OnRandomizeClick", &CatRevealScreen::_OnRandomizeClick)
        .Method("_OnEditEnd", &CatRevealScreen::_OnEditEnd)
        .Method("_OnContinueClick", &CatRevealScreen::_OnContinueClick);
}

void CatRevealScreen::NewGeneInformation::Describe(Type<NewGeneInformation>& type) {
    type.Required("type", &NewGeneInformation::Gene)
        .Required("spawnPoint", &NewGeneInformation::SpawnPoint)
        .Optional("badge", &NewGeneInformation::NewBadgeAnimator);
}

int CatRevealScreen::GetPersonalityAnimIndex(int personalityID) {
    switch (personalityID) {
        case 501: return 4;
        case 502: return 0;
        case 503: return 1;
        case 504: return 3;
        case 505: return 2;
        default: return 0;
    }
}

void CatRevealScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    m_newGeneID.clear();
    m_newGenes.clear();
    m_revealAnimActive = false;
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<CatRevealScreenParams>(viewEnterParams);
    if (!m_enterParams) return;
    NameManager::Instance()->ResetNamingTracking();
    m_inputField->SetCharacterLimit(NameManager::Instance()->CharacterLimit());

    const VOSKUser& user = *VOSKUser::Current();
    m_cat = m_enterParams->CatData ? m_enterParams->CatData : user.GetCat(m_enterParams->CatRevealedID);
    if (!m_cat) return;
    ShowNewGenes();

    if (m_cat->CatType() != CatData::Type::LitterCat && !m_cat->Name().empty()) {
        m_inputField->SetTextWithoutNotify(m_cat->Name());
        UpdateCatInfo();
    } else if (VOSKUserManager::GetStat<int>("total_breeds", 0) == 1) {
        m_inputField->SetTextWithoutNotify(BalancingSettings::Current().NUF.FirstBreedName);
        UpdateCatInfo();
    } else {
        _OnRandomizeClick();
    }

    const Handle<CatAgent>& agent = m_cat->IsKitten() ? m_kittenCatAgent : m_adultCatAgent;
    const Handle<CatAgent>& other = m_cat->IsKitten() ? m_adultCatAgent : m_kittenCatAgent;
    other->Object().SetActive(false);
    agent->Object().SetActive(true);
    agent->Initialise(m_cat);
    agent->SetCanPet(true);
    for (const auto& composite : m_catComposites) composite->Show(m_cat, false);
    PopulateSkills();
    agent->PlaySanctuaryIdleByIndex(GetPersonalityAnimIndex(m_cat->Genes().GetGeneID(GeneType::Personality)));
    m_camera->SetHandleName("CatReveal");
    m_image->SetTargetHandleName("CatReveal");
}

bool CatRevealScreen::ShowNewGenesAllowed() {
    return !*s_newGenesHeldBack;
}

void CatRevealScreen::SetShowNewGenesAllowed(bool allowed) {
    *s_newGenesHeldBack = !allowed;
}

void CatRevealScreen::ShowNewGenes() {
    const VOSKUser& user = *VOSKUser::Current();
    const auto cached = user.CachedCatGenes().find(m_cat->ID());
    m_newGeneID = cached != user.CachedCatGenes().end() ? cached->second : user.GetNewGenesForCat(m_cat->ID());
    for (const auto& info : m_geneInfo) {
        if (m_newGeneID.contains(info.Gene)) m_newGenes.push_back(info.Gene);
        if (info.NewBadgeAnimator) info.NewBadgeAnimator->Object().SetActive(false);
    }
    for (const auto& entry : m_genePopups) entry->Object().SetActive(false);
    if (m_newGeneParent) m_newGeneParent->SetActive(false);
    if (m_continueButton) m_continueButton->SetActive(false);
    if (m_bottomRow && m_topRow) {
        m_bottomRow->SetActive(static_cast<size_t>(m_topRow->ChildCount()) < m_newGenes.size());
    }
    // The name is confirmed once the new genes have been seen.
    m_confirmNameButton->Object().SetActive(!PresentsNewGenes());
    StartRoutine(NewGeneFlow());
}

bool CatRevealScreen::PresentsNewGenes() const {
    return ShowNewGenesAllowed() && m_enterParams && m_enterParams->ShowNewGeneFlow && !m_newGenes.empty() &&
           !m_genePopups.empty();
}

Routine CatRevealScreen::NewGeneFlow() {
    // The entries are made ready one after another, with the cat's own genes.
    bool invert = false;
    for (size_t x = 0; x < m_newGenes.size() && x < m_genePopups.size(); ++x) {
        const GeneType type = m_newGenes[x];
        m_genePopups[x]->SetRevealScreen(Handle<CatRevealScreen>(this));
        m_genePopups[x]->Initialise(m_cat, type, m_newGeneID.at(type), invert);
        m_genePopups[x]->Object().SetActive(true);
        m_genePopups[x]->SetShown(false);
        invert = !invert;
        co_await WaitSeconds(0.1f);
    }
    co_await WaitSeconds(m_introTiming);
    // The badges pop on the cat whether or not the panel follows.
    for (const GeneType type : m_newGenes) {
        PlayBadgeAnimation(type);
        co_await WaitSeconds(m_timeBetweenBadges);
    }
    if (!PresentsNewGenes()) co_return;

    // The panel opens, and the entries fly in from the cat one after another.
    if (m_newGeneParent) m_newGeneParent->SetActive(true);
    m_revealAnimActive = true;
    if (m_canvasGroup) {
        m_canvasGroup->SetInteractable(true);
        m_canvasGroup->SetBlocksRaycasts(true);
    }
    for (size_t x = 0; x < m_newGenes.size() && x < m_genePopups.size(); ++x) {
        m_genePopups[x]->SetShown(true);
        co_await WaitSeconds(m_timeBetweenGenesArrive);
    }
    co_await WaitSeconds(m_continueButtonWait);
    if (m_revealAnimActive && m_continueButton) m_continueButton->SetActive(true);
}

void CatRevealScreen::NewGenesButtonClicked() {
    if (!m_revealAnimActive) return;
    if (m_canvasGroup) {
        m_canvasGroup->SetInteractable(false);
        m_canvasGroup->SetBlocksRaycasts(false);
    }
    m_revealAnimActive = false;
    if (m_continueButton) m_continueButton->SetActive(false);
    m_confirmNameButton->Object().SetActive(true);
    StartRoutine(HideNewGenes());
}

Routine CatRevealScreen::HideNewGenes() {
    for (const auto& entry : m_genePopups) {
        entry->ResetEntry();
        co_await WaitSeconds(m_timeBetweenGenesLeave);
    }
    co_await WaitSeconds(0.4f);
    if (!m_revealAnimActive && m_newGeneParent) m_newGeneParent->SetActive(false);
}

void CatRevealScreen::PlayBadgeAnimation(GeneType type) {
    const auto found = std::ranges::find(m_geneInfo, type, &NewGeneInformation::Gene);
    if (found == m_geneInfo.end() || !found->NewBadgeAnimator) return;
    SceneObject& badge = found->NewBadgeAnimator->Object();
    if (badge.Parent()) badge.Parent()->SetActive(true);
    badge.SetActive(true);
    found->NewBadgeAnimator->Play("BadgePop", 0, 0.0f);
}

Vec3 CatRevealScreen::GetSpawnPointForType(GeneType type) const {
    const auto found = std::ranges::find(m_geneInfo, type, &NewGeneInformation::Gene);
    return found != m_geneInfo.end() && found->SpawnPoint ? found->SpawnPoint->Position() : Vec3(0);
}

void CatRevealScreen::PerformCustomBackBehaviour() {
    if (m_revealAnimActive) NewGenesButtonClicked();
}

void CatRevealScreen::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    if (VOSKUser* user = VOSKUser::Current()) user->ClearNewGeneCache();
}

void CatRevealScreen::UpdateCatInfo() {
    m_currentName = std::string(Strings::Trim(m_inputField->Text()));
    const char* sex = m_cat && m_cat->CatSex() == CatSex::Male ? "MALE" : "FEMALE";
    m_catNameText->SetText(fmt::format("<img=SEX_ICON_{}_CIRCLE/> {}", sex, m_currentName));
    m_confirmNameButton->SetInteractable(!m_currentName.empty());
}

void CatRevealScreen::_OnRandomizeClick() {
    m_inputField->SetTextWithoutNotify(NameManager::Instance()->GenerateName());
    UpdateCatInfo();
}

void CatRevealScreen::_OnEditEnd() {
    if (Strings::Trim(m_inputField->Text()).empty()) {
        m_inputField->SetTextWithoutNotify(m_currentName);
        return;
    }
    NameManager::Instance()->OnCustomNameEntered();
    UpdateCatInfo();
}

void CatRevealScreen::_OnContinueClick() {
    if (!m_enterParams || m_currentName.empty()) return;
    m_enterParams->SelectedName = m_currentName;
    m_enterParams->RevealFlowFinished = true;
    m_enterParams->ReadyToExitScreen = true;
    // TODO(rewards): the reward flow after a collection; until it exists the reveal ends here.
    ClosePopup();
}

void CatRevealScreen::PopulateSkills() {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const BreedingStallPtr stall = breeding ? breeding->FirstStall() : nullptr;
    const BreedingStall::LitterSkills* skills = stall ? stall->SkillsOf(m_cat->ID()) : nullptr;
    if (!skills) return;
    if (m_passiveSkillComponent) {
        m_passiveSkillComponent->ShowCatSkill(CatSkillData(skills->PassiveSkillLevel, skills->PassiveSkillID));
    }
    if (m_activeSkillComponent) {
        m_activeSkillComponent->ShowCatSkill(CatSkillData(skills->ActiveSkillLevel, skills->ActiveSkillID));
    }
}
