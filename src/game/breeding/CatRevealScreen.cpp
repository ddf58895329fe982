/*
 * Stages the reveal of one cat: the intro, the gene ratings, badges and cards for new genes, then
 * the naming. OnViewEnter resets the visit's flags, finds the cat, works out its new genes and
 * starts the animators. From there _SetAnimFinished, FlashNewBadges and the back button move the
 * phases on, with m_animFinished, m_panelOpened and m_panelClosed keeping the gene panel to one
 * opening a visit. The confirm button appears when the intro ends with no panel to follow, or when
 * the panel closes. _OnContinueClick hands the name to the opener through the shared params.
 */
#include "game/breeding/CatRevealScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/scene/Scenes.h"
#include "game/app/GameContext.h"
#include "game/app/TriggerWords.h"
#include "game/app/TutorialGate.h"
#include "game/app/views/VoskFlowManager.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/BreedRevealViews.h"
#include "game/breeding/BreedingManager.h"
#include "game/breeding/NameManager.h"
#include "game/breeding/NewGeneEntryUI.h"
#include "game/breeding/cats/views/CatInfoViews.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/hud/controls/VOSKButton.h"
#include "game/hud/helpers/StringReplacementManager.h"
#include "game/model/VOSKUserManager.h"
#include "game/model/cats/CatComposite.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/views3d/UI3DCamera.h"
#include "game/sanctuary/views3d/UI3DImage.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(CatRevealScreen)

namespace {

/// Held the other way round, so that a fresh process shows them.
Resettable<bool> s_newGenesHeldBack;

}  // namespace

// The single handles bound as required are used below without a check, while the single optional
// ones are tested first. Making a required one optional therefore means adding checks where it is
// used.
void CatRevealScreen::Describe(Type<CatRevealScreen>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("catComposites", &CatRevealScreen::m_catComposites)
        .Required("adultCatAgent", &CatRevealScreen::m_adultCatAgent)
        .Required("kittenCatAgent", &CatRevealScreen::m_kittenCatAgent)
        .Optional("motherCatAgent", &CatRevealScreen::m_motherCatAgent)
        .Optional("fatherCatAgent", &CatRevealScreen::m_fatherCatAgent)
        .Required("anim", &CatRevealScreen::m_anim)
        .Required("3DAnimator", &CatRevealScreen::m_3DAnimator)
        .Optional("cameraAnim", &CatRevealScreen::m_cameraAnim)
        .Required("camera", &CatRevealScreen::m_camera)
        .Required("image", &CatRevealScreen::m_image)
        .Optional("titleText", &CatRevealScreen::m_titleText)
        .Optional("passiveSkillComponent", &CatRevealScreen::m_passiveSkillComponent)
        .Optional("activeSkillComponent", &CatRevealScreen::m_activeSkillComponent)
        .Optional("eyesSurprise", &CatRevealScreen::m_eyesSurprise)
        .Optional("bodySurprise", &CatRevealScreen::m_bodySurprise)
        .Optional("patternSurprise", &CatRevealScreen::m_patternSurprise)
        .Optional("geneticInfo", &CatRevealScreen::m_geneticInfo)
        .Required("confirmNameButton", &CatRevealScreen::m_confirmNameButton)
        .Required("inputField", &CatRevealScreen::m_inputField)
        .Required("catNameText", &CatRevealScreen::m_catNameText)
        .Optional("newGeneparent", &CatRevealScreen::m_newGeneparent)
        .Optional("genePopups", &CatRevealScreen::m_genePopups)
        .Optional("topRow", &CatRevealScreen::m_topRow)
        .Optional("bottomRow", &CatRevealScreen::m_bottomRow)
        .Optional("continueButtonAnimator", &CatRevealScreen::m_continueButtonAnimator)
        .Optional("canvasGroup", &CatRevealScreen::m_canvasGroup)
        .Optional("geneInfo", &CatRevealScreen::m_geneInfo)
        .Optional("timeBetweenBadges", &CatRevealScreen::m_timeBetweenBadges)
        .Optional("familyBadgeRow", &CatRevealScreen::m_familyBadgeRow)
        .Optional("badgeStep", &CatRevealScreen::m_badgeStep)
        .Optional("timeBetweenGenesArrive", &CatRevealScreen::m_timeBetweenGenesArrive)
        .Optional("timeBetweenGenesLeave", &CatRevealScreen::m_timeBetweenGenesLeave)
        .Optional("continueButtonWait", &CatRevealScreen::m_continueButtonWait)
        .Optional("firstRatingWait", &CatRevealScreen::m_firstRatingWait)
        .Optional("timeBetweenRatings", &CatRevealScreen::m_timeBetweenRatings)
        .Method("NewGenesButtonClicked", &CatRevealScreen::NewGenesButtonClicked)
        .Method("_SetAnimFinished", &CatRevealScreen::_SetAnimFinished)
        .Method("_OnRandomizeClick", &CatRevealScreen::_OnRandomizeClick)
        .Method("_OnEditEnd", &CatRevealScreen::_OnEditEnd)
        .Method("_OnContinueClick", &CatRevealScreen::_OnContinueClick);
}

void CatRevealScreen::SurprisePair::Describe(Type<SurprisePair>& type) {
    type.Required("normal", &SurprisePair::m_normal).Required("surprise", &SurprisePair::m_surprise);
}

// The two objects are opposites: one is switched on as the other goes off, and a missing one is
// skipped.
void CatRevealScreen::SurprisePair::SetIsSurprise(bool surprise) const {
    if (m_surprise) m_surprise->SetActive(surprise);
    if (m_normal) m_normal->SetActive(!surprise);
}

void CatRevealScreen::NewGeneInformation::Describe(Type<NewGeneInformation>& type) {
    type.Required("type", &NewGeneInformation::Gene)
        .Required("spawnPoint", &NewGeneInformation::SpawnPoint)
        .Optional("badge", &NewGeneInformation::NewBadgeAnimator);
}

// The ids do not map in order: 501 gives 4, while 502 gives 0. An unknown id also gives 0, so such
// a cat still has a reveal animation.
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

void CatRevealScreen::OnCreate() {
    VOSKUIPopup::OnCreate();
    m_nameManager = NameManager::Instance();
    if (m_newGeneparent) m_newGeneparent->SetActive(false);
    for (const auto& info : m_geneInfo) {
        // Keeps the authored position of each spot, since PlaceGeneSpots moves them. An entry
        // without a spot still adds a zero, so that the indexes here match those of m_geneInfo.
        m_spotPositions.push_back(info.SpawnPoint ? RectTransform::Of(*info.SpawnPoint).AnchoredPosition() : Vec2(0));
        // The first entry for a gene wins; a later one with the same gene does not replace it,
        // here or in the badge map.
        if (info.SpawnPoint) m_newGeneSpawnDict.try_emplace(info.Gene, info.SpawnPoint);
        if (!info.NewBadgeAnimator) continue;
        m_newGeneBadgeAnimatorDict.try_emplace(info.Gene, info.NewBadgeAnimator);
        info.NewBadgeAnimator->Object().SetActive(false);
    }
}

void CatRevealScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    // Everything that belongs to one visit is cleared before anything below can use it.
    // GetNewGenes in particular works once until m_newGenesComputed is reset, and would otherwise
    // return the last cat's genes.
    m_newGeneID.clear();
    m_newGenes.clear();
    m_newGenesComputed = false;
    m_animFinished = false;
    m_revealAnimActive = false;
    m_genesShownInstantly = false;
    m_panelOpened = false;
    m_panelClosed = false;
    m_badgesFlashed = false;
    m_revealing = {};
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<CatRevealScreenParams>(viewEnterParams);
    // With params of another type nothing is set up. The null m_enterParams also makes
    // PresentsNewGenes false and _OnContinueClick do nothing.
    if (!m_enterParams) return;
    if (!m_nameManager) m_nameManager = NameManager::Instance();
    // Comes before the name is chosen below, so that whatever is tracked counts for this visit's
    // names.
    m_nameManager->ResetNamingTracking();
    m_inputField->SetCharacterLimit(m_nameManager->CharacterLimit());
    // What the reveal makes and lights belongs to its own scene.
    if (&Scenes::Active() != &Object().GetScene()) m_lastActiveScene = &Scenes::Active();
    // The scene that was active is remembered when it was a different one, and OnViewExit gives it
    // back.
    Scenes::SetActive(Object().GetScene());
    m_geneData = &BalancingData::InUse().Get<GeneBalancingData>();

    const VOSKUser& user = *VOSKUser::Current();
    // Params may carry the cat itself, which then wins over the id; otherwise the id is looked up
    // among the player's cats.
    m_cat = m_enterParams->CatData ? m_enterParams->CatData : user.GetCat(m_enterParams->CatRevealedID);
    if (!m_cat) {
        // Nothing to present: the opener may still go on.
        m_enterParams->ReadyToExitScreen = true;
        return;
    }

    // Cards and badges are hidden before GetNewGenes is called, because that starts the routine
    // which switches on the cards this cat needs.
    for (const auto& entry : m_genePopups) entry->Object().SetActive(false);
    for (const auto& [type, badge] : m_newGeneBadgeAnimatorDict) badge->Object().SetActive(false);
    if (m_newGeneparent) m_newGeneparent->SetActive(false);
    // The panel's group takes no input and lets touches through until the panel opens; otherwise
    // it could catch presses meant for what lies behind it.
    if (m_canvasGroup) {
        m_canvasGroup->SetInteractable(false);
        m_canvasGroup->SetBlocksRaycasts(false);
    }
    // This first call fills m_newGenes, which PlaceGeneSpots and the row check further down read
    // directly. It has to come before them.
    const std::vector<GeneType>& newGenes = GetNewGenes();
    const auto isNew = [&newGenes](GeneType type) { return std::ranges::find(newGenes, type) != newGenes.end(); };
    m_eyesSurprise.SetIsSurprise(isNew(GeneType::Eyes));
    m_bodySurprise.SetIsSurprise(isNew(GeneType::Body));
    m_patternSurprise.SetIsSurprise(isNew(GeneType::Pattern));
    if (m_continueButtonAnimator) m_continueButtonAnimator->Object().SetActive(false);

    // A cat that is no longer in a litter keeps the name it has. Otherwise the player's first
    // breed gets the configured name, and any other cat a random one.
    if (m_cat->CatType() != CatData::Type::LitterCat && !m_cat->Name().empty()) {
        m_inputField->SetTextWithoutNotify(m_cat->Name());
        UpdateCatInfo();
    } else if (VOSKUserManager::GetStat<int>("total_breeds", 0) == 1) {
        SetFirstBreedCatName();
    } else {
        _OnRandomizeClick();
    }
    // Registers the suggested name, so it has to follow the choice above. Later edits reach the
    // tokens when the player continues.
    RegisterNameTokens(false);

    const Handle<CatAgent>& agent = m_cat->IsKitten() ? m_kittenCatAgent : m_adultCatAgent;
    const Handle<CatAgent>& other = m_cat->IsKitten() ? m_adultCatAgent : m_kittenCatAgent;
    other->Object().SetActive(false);
    agent->Object().SetActive(true);
    m_3DAnimator->SetBool("Kitten", m_cat->IsKitten());
    if (m_titleText) m_titleText->SetKey(m_cat->IsKitten() ? "breeding.reveal_title" : "breeding.reveal_title_cat");
    agent->Initialise(m_cat);
    agent->SetCanPet(true);
    for (const auto& composite : m_catComposites) composite->Show(m_cat, false);
    PopulateSkills();
    m_catAgentAnim = agent->GetAnimator();
    agent->PlayRevealAnimation(GetPersonalityAnimIndex(m_cat->Genes().GetGeneID(GeneType::Personality)));

    PopulateParent(m_motherCatAgent, m_enterParams->MotherCatID);
    PopulateParent(m_fatherCatAgent, m_enterParams->FatherCatID);
    // Judged by the ids alone: when a parent with a valid id can no longer be found,
    // PopulateParent hides its agent but the camera still frames a family.
    const bool hasParents = m_enterParams->MotherCatID >= 0 && m_enterParams->FatherCatID >= 0;
    if (m_cameraAnim) m_cameraAnim->SetBool("HasParents", hasParents);
    PlaceGeneSpots(hasParents);
    for (const auto& info : m_geneticInfo) info->Object().SetActive(false);

    // GetNewGenes may have shown this button already, for a cat without new genes. It has to stay
    // hidden until the intro ends.
    m_confirmNameButton->Object().SetActive(false);
    if (m_bottomRow && m_topRow) {
        // The second row is needed when the genes outnumber the children of the first: with three
        // children, four genes show it and three do not.
        m_bottomRow->SetActive(static_cast<size_t>(m_topRow->ChildCount()) < m_newGenes.size());
    }
    // The camera and the image find each other by this name, so the two strings have to stay the
    // same.
    m_camera->SetHandleName("CatReveal");
    m_image->SetTargetHandleName("CatReveal");
    m_anim->Play("RevealIntro", 0, 0.0f);
    m_3DAnimator->Play("Intro", 0, 0.0f);
    ShowGeneStars(false);
}

// Lays the badges out for this visit. Without parents each spot returns to its authored position;
// with them, the spots of the new genes are moved into centred rows.
void CatRevealScreen::PlaceGeneSpots(bool family) {
    // Restores the authored positions first, even for a family, since an earlier visit may have
    // moved spots that this one does not use.
    for (size_t i = 0; i < m_geneInfo.size() && i < m_spotPositions.size(); ++i) {
        if (const auto& spot = m_geneInfo[i].SpawnPoint)
            RectTransform::Of(*spot).SetAnchoredPosition(m_spotPositions[i]);
    }
    if (!family) return;
    // Three badges side by side, at the size the body text reads at, fill the width between the parents; more take
    // two rows, the longer one first. They are read, as the panel's cards are, from the reading side.
    const bool fromTheRight =
        LocalisationManager::Instance()->GlobalBidiMode() == Ombrel::Localisation::BidiMode::RightToLeft;
    constexpr size_t MostInARow = 3;
    const size_t count = m_newGenes.size();
    const size_t rows = count > MostInARow ? 2 : 1;
    // Rounds up, so the first row takes the odd one: five genes make rows of 3 and 2, four make 2
    // and 2, and three stay in one row.
    const size_t firstRow = (count + rows - 1) / rows;
    for (size_t x = 0; x < count; ++x) {
        const auto found = m_newGeneSpawnDict.find(m_newGenes[x]);
        // A gene without a spot is skipped but keeps its column, so the others do not close the
        // gap.
        if (found == m_newGeneSpawnDict.end() || !found->second) continue;
        const size_t row = x < firstRow ? 0 : 1;
        const size_t inRow = row == 0 ? firstRow : count - firstRow;
        const size_t column = row == 0 ? x : x - firstRow;
        // Centres the row on zero: three badges stand at -1, 0 and 1 steps, two at -0.5 and 0.5.
        // Reading from the right flips the sign, which puts the first badge rightmost.
        const float across = (static_cast<float>(column) - (static_cast<float>(inRow) - 1) / 2) * m_badgeStep.x *
                             (fromTheRight ? -1.0f : 1.0f);
        RectTransform::Of(*found->second)
            .SetAnchoredPosition(m_familyBadgeRow + Vec2(across, -static_cast<float>(row) * m_badgeStep.y));
    }
}

// A negative id means that there is no parent. The agent is switched off then, so one shown on an
// earlier visit does not linger.
void CatRevealScreen::PopulateParent(const Handle<CatAgent>& agent, int catID) {
    if (!agent) return;
    const VOSKUser* user = VOSKUser::Current();
    CatPtr parent = catID >= 0 && user ? user->GetCat(catID) : nullptr;
    // A parent who has left since (a visitor, or a rehomed cat) is not shown.
    agent->Object().SetActive(static_cast<bool>(parent));
    if (!parent) return;
    agent->Initialise(std::move(parent));
    agent->PlaySanctuaryIdleByIndex(0);
}

// The stored flag says that new genes are held back, so both accessors invert it; its default of
// false means that they are shown.
bool CatRevealScreen::ShowNewGenes() {
    return !*s_newGenesHeldBack;
}

void CatRevealScreen::SetShowNewGenes(bool shown) {
    *s_newGenesHeldBack = !shown;
}

// Works the list out once a visit and returns the same one after that, so the many callers do not
// start the card routine again. Without a cat it returns the empty list and leaves the flag unset.
const std::vector<GeneType>& CatRevealScreen::GetNewGenes() {
    if (m_newGenesComputed || !m_cat) return m_newGenes;
    m_newGenesComputed = true;
    const VOSKUser& user = *VOSKUser::Current();
    const auto cached = user.CachedCatGenes().find(m_cat->ID());
    // The user's cached answer for this cat is preferred; the genes are worked out by the user's
    // own method if there is none.
    m_newGeneID = cached != user.CachedCatGenes().end() ? cached->second : user.GetNewGenesForCat(m_cat->ID());
    m_newGenes.clear();
    // The order comes from m_geneInfo, not from the map, so badges and cards follow the authored
    // order. A gene listed twice counts once, and one without an entry is not presented.
    for (const auto& info : m_geneInfo) {
        if (m_newGeneID.contains(info.Gene) && std::ranges::find(m_newGenes, info.Gene) == m_newGenes.end())
            m_newGenes.push_back(info.Gene);
    }
    StartRoutine(InitialiseGenePopups(m_newGenes));
    if (m_newGenes.empty()) m_confirmNameButton->Object().SetActive(true);
    return m_newGenes;
}

// The panel needs all of these: the global switch, the opener's wish, at least one new gene and at
// least one card to show it on. Callers use this to choose between the panel and the confirm
// button.
bool CatRevealScreen::PresentsNewGenes() const {
    return ShowNewGenes() && m_enterParams && m_enterParams->ShowNewGeneFlow && !m_newGenes.empty() &&
           !m_genePopups.empty();
}

// Takes its own copy of the list because it runs on across waits, during which m_newGenes can
// change. Cards beyond the number of genes stay off, and genes beyond the number of cards get
// none.
Routine CatRevealScreen::InitialiseGenePopups(std::vector<GeneType> newGenes) {
    // The entries are made ready one after another, with the cat's own genes.
    bool invert = false;
    for (size_t x = 0; x < newGenes.size() && x < m_genePopups.size(); ++x) {
        const GeneType type = newGenes[x];
        m_genePopups[x]->SetRevealScreen(Handle<CatRevealScreen>(this));
        m_genePopups[x]->Initialise(m_cat, type, m_newGeneID.at(type), invert);
        m_genePopups[x]->Object().SetActive(true);
        // The card is active but not yet shown; RevealNewGenes or InstantShowGenes brings it in
        // later.
        m_genePopups[x]->SetShown(false);
        // Neighbouring cards alternate: the first is not inverted, the second is, the third is
        // not.
        invert = !invert;
        co_await WaitSeconds(0.1f);
    }
}

// Runs at the end of more than one animation. The first call marks the intro as finished and shows
// the confirm button if no panel follows; a later one opens the panel when there are genes to
// present.
void CatRevealScreen::_SetAnimFinished() {
    GetNewGenes();
    if (!m_animFinished) {
        m_animFinished = true;
        if (!PresentsNewGenes()) m_confirmNameButton->Object().SetActive(true);
    } else if (PresentsNewGenes()) {
        StartRevealingNewGenes();
    }
    TriggerWords::Raise("CatRevealScreen._SetAnimFinished");
}

void CatRevealScreen::StartRevealingNewGenes() {
    // The panel opens once a visit: the intro's and the panel's own end both ask for it, and a skip opens it early.
    if (m_panelClosed || m_revealing) return;
    m_revealing = StartRoutine(RevealNewGenes(m_newGenes));
}

void CatRevealScreen::FlashNewBadges() {
    GetNewGenes();
    // The reveal's own timing and a skip can both ask for the badges; the flag lets the first of
    // them start the routine.
    if (m_badgesFlashed) return;
    m_badgesFlashed = true;
    m_flashing = StartRoutine(FlashBadges());
}

Routine CatRevealScreen::FlashBadges() {
    // The badges pop on the cat whether or not the panel follows.
    for (const GeneType type : std::vector(m_newGenes)) {
        PlayBadgeAnimation(type);
        co_await WaitSeconds(m_timeBetweenBadges);
    }
    while (!m_animFinished) co_await NextFrame();
    // The panel waits for both the badges and the intro. If a skip has opened it meanwhile, a
    // second trigger would play its opening again.
    if (PresentsNewGenes() && !m_panelOpened) m_anim->SetTrigger("NewGenes");
}

// Opens the panel, brings in the cards one by one and then offers the continue button. The flags
// are set before the first wait, so the back button can close the panel while cards are still
// arriving.
Routine CatRevealScreen::RevealNewGenes(std::vector<GeneType> newGenes) {
    m_revealAnimActive = true;
    m_panelOpened = true;
    HandBadgesToPanel();
    if (m_newGeneparent) m_newGeneparent->SetActive(true);
    if (m_canvasGroup) {
        m_canvasGroup->SetInteractable(true);
        m_canvasGroup->SetBlocksRaycasts(true);
    }
    // After a skip the entries are in place already.
    if (!m_genesShownInstantly) {
        for (size_t x = 0; x < newGenes.size() && x < m_genePopups.size(); ++x) {
            m_genePopups[x]->SetShown(true);
            co_await WaitSeconds(m_timeBetweenGenesArrive);
        }
    }
    co_await WaitSeconds(m_continueButtonWait);
    // The flag is read again after the wait, because closing the panel clears it.
    if (m_revealAnimActive && m_continueButtonAnimator) m_continueButtonAnimator->Object().SetActive(true);
}

void CatRevealScreen::NewGenesButtonClicked() {
    // Ignores presses while no panel is open, including a second press on one that is already
    // closing.
    if (!m_revealAnimActive) return;
    if (m_canvasGroup) {
        m_canvasGroup->SetInteractable(false);
        m_canvasGroup->SetBlocksRaycasts(false);
    }
    m_revealAnimActive = false;
    // Keeps a late call of _SetAnimFinished from opening the panel again on this visit.
    m_panelClosed = true;
    // Stops cards that are still arriving, and the continue button, from appearing on a panel that
    // is leaving.
    StopRoutine(m_revealing);
    // A trigger that the animator has not used yet would otherwise stay set and could open the
    // panel again after it has left.
    m_anim->ResetTrigger("NewGenes");
    m_anim->SetTrigger("ExitNewGenes");
    if (m_continueButtonAnimator) m_continueButtonAnimator->Object().SetActive(false);
    m_confirmNameButton->Object().SetActive(true);
    StartRoutine(HideNewGenes());
    TriggerWords::Raise("ExitNewGenes");
}

Routine CatRevealScreen::HideNewGenes() {
    for (const auto& entry : m_genePopups) {
        entry->ResetEntry();
        co_await WaitSeconds(m_timeBetweenGenesLeave);
    }
}

// Opens the panel with all its cards in place, for a player who skips. StartRevealingNewGenes
// still runs at the end, for the wait before the continue button.
void CatRevealScreen::InstantShowGenes() {
    if (m_genePopups.empty() || !PresentsNewGenes()) return;
    m_anim->SetTrigger("NewGenes");
    if (m_newGeneparent) m_newGeneparent->SetActive(true);
    m_revealAnimActive = true;
    m_panelOpened = true;
    // Has to be set before the routine starts, since it makes RevealNewGenes pass over the
    // staggered arrival.
    m_genesShownInstantly = true;
    HandBadgesToPanel();
    if (m_canvasGroup) {
        m_canvasGroup->SetInteractable(true);
        m_canvasGroup->SetBlocksRaycasts(true);
    }
    for (size_t x = 0; x < m_newGenes.size() && x < m_genePopups.size(); ++x) {
        // InitialiseGenePopups switches the cards on one at a time and may not have reached this
        // one yet.
        m_genePopups[x]->Object().SetActive(true);
        m_genePopups[x]->ShowAtOnce();
    }
    StartRevealingNewGenes();
}

// Starts the ratings one after another, or completes them at once after a skip.
void CatRevealScreen::ShowGeneStars(bool instantly) {
    StopRoutine(m_rating);
    for (const auto& info : m_geneticInfo) {
        // The star routines run on the entries themselves, so stopping m_rating does not end those
        // already started.
        info->StopAllRoutines();
        if (instantly) info->SkipStars(m_cat);
    }
    if (!instantly) m_rating = StartRoutine(RateGenes());
}

Routine CatRevealScreen::RateGenes() {
    // One gene after another, while the cat walks on.
    co_await WaitSeconds(m_firstRatingWait);
    for (const auto& info : m_geneticInfo) {
        info->Object().SetActive(true);
        // Started without being awaited: the next gene begins after the fixed interval, even if
        // these stars are still playing.
        info->StartRoutine(info->ShowStars(m_cat));
        co_await WaitSeconds(m_timeBetweenRatings);
    }
}

void CatRevealScreen::PlayBadgeAnimation(GeneType type) {
    const auto found = m_newGeneBadgeAnimatorDict.find(type);
    if (found == m_newGeneBadgeAnimatorDict.end() || !found->second) return;
    SceneObject& badge = found->second->Object();
    // The badge's parent may be off as well, and the badge would then stay invisible however it
    // was set.
    if (badge.Parent()) badge.Parent()->SetActive(true);
    badge.SetActive(true);
    // Once the panel has opened, its cards carry the mark, and a badge popping late stays off the kitten.
    found->second->Play(m_panelOpened ? "Hidden" : "BadgePop", 0, 0.0f);
}

void CatRevealScreen::HandBadgesToPanel() const {
    // The panel's cards carry the mark from now on; the badges, drawn in close round a kitten between its parents,
    // would only crowd it.
    for (const auto& [type, badge] : m_newGeneBadgeAnimatorDict) {
        // Badges that have not popped yet are passed over here. PlayBadgeAnimation hides those, as
        // m_panelOpened is set before this is called.
        if (badge && badge->Object().IsActiveInHierarchy()) badge->Play("BadgeOut", 0, 0.0f);
    }
}

// Gives the spot's current position, so for a family it is the one PlaceGeneSpots chose. A gene
// without a spot gives the zero vector.
Vec3 CatRevealScreen::GetSpawnPointForType(GeneType type) const {
    if (const auto found = m_newGeneSpawnDict.find(type); found != m_newGeneSpawnDict.end() && found->second) {
        return found->second->Position();
    }
    const auto found = std::ranges::find(m_geneInfo, type, &NewGeneInformation::Gene);
    return found != m_geneInfo.end() && found->SpawnPoint ? found->SpawnPoint->Position() : Vec3(0);
}

// One press moves the reveal on by one stage. An open panel closes as if by its own button, a
// finished intro opens the waiting panel or, without one, the exit dialog, and a running intro
// jumps to its end.
void CatRevealScreen::PerformCustomBackBehaviour() {
    if (m_revealAnimActive) return NewGenesButtonClicked();
    // While the badges still pop, the panel that follows them opens at once.
    if (m_animFinished && PresentsNewGenes() && !m_panelOpened) return InstantShowGenes();
    if (m_animFinished) return VoskFlowManager::Instance()->ShowExitGameUI();

    // Skips the reveal to its end.
    m_anim->Play("RevealIntro", 0, 0.99f);
    // Starts the walk only if the cat is not in it already; playing it again would throw the cat
    // back to its first step.
    if (m_catAgentAnim && !m_catAgentAnim->CurrentState(0).IsName("cat_reveal_Walking_PART_02")) {
        m_catAgentAnim->Play("cat_reveal_Walking_PART_02", 0, 0.0f);
    }
    m_3DAnimator->Play("Intro", 0, 0.99f);
    // The set's jump passes the moment that pops the badges.
    FlashNewBadges();
    // Uses the flag that OnViewEnter set to pick the matching camera clip, and puts it at its very
    // end.
    if (m_cameraAnim) m_cameraAnim->Play(m_cameraAnim->GetBool("HasParents") ? "Family" : "Solo", 0, 1.0f);
    ShowGeneStars(true);
    GetNewGenes();
    // FlashBadges waits for this flag. By the time it goes on, InstantShowGenes has set
    // m_panelOpened, so the routine does not trigger the panel a second time.
    m_animFinished = true;
    if (PresentsNewGenes()) {
        InstantShowGenes();
    } else {
        m_confirmNameButton->Object().SetActive(true);
    }
}

void CatRevealScreen::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    // Unless another view has taken it since.
    if (m_lastActiveScene && &Scenes::Active() == &Object().GetScene()) Scenes::SetActive(*m_lastActiveScene);
    m_lastActiveScene = nullptr;
    // GetNewGenes prefers this cache, so clearing it keeps the answer from being used again on a
    // later visit.
    if (VOSKUser* user = VOSKUser::Current()) user->ClearNewGeneCache();
}

// Makes the name available to other texts. The kitten's token is set on each call; the tutorial's
// own tokens are added when the player continues while a tutorial runs, and which ones depends on
// the breed count: 1, 0, or none from 2 on.
void CatRevealScreen::RegisterNameTokens(bool continued) const {
    const auto tokens = StringReplacementManager::Get();
    if (!tokens) return;
    tokens->RegisterStringReplacement(StringReplacementManager::NEW_KITTEN_NAME, m_currentName);
    if (!continued || !TutorialGate::IsTutorialRunning()) return;
    const int breeds = VOSKUserManager::GetStat<int>("total_breeds", 0);
    if (breeds == 1) {
        tokens->RegisterStringReplacement(StringReplacementManager::NUF_FIRST_CAT_NAME_KEY, m_currentName);
        const GenePtr pattern = m_cat ? m_cat->Genes().GetGene(GeneType::Pattern) : nullptr;
        const auto row = pattern && m_geneData ? m_geneData->GetByID(pattern->ID) : nullptr;
        // The tag token needs the cat's pattern, its row in the gene table and a first tag. If one
        // is missing, the token is left as it was.
        if (row && !row->GeneTags.empty()) {
            tokens->RegisterStringReplacement(StringReplacementManager::NUF_CAT_TAG_01_KEY,
                                              Format("items.type_{0}", row->GeneTags.front()));
        }
    } else if (breeds == 0) {
        tokens->RegisterStringReplacement(StringReplacementManager::NUF_PICKED_KITTEN_NAME, m_currentName);
    }
}

// Brings the label, m_currentName and the confirm button in line with the input field. Code that
// sets the text without notifying has to call this itself.
void CatRevealScreen::UpdateCatInfo() {
    m_currentName = NameManager::Typed(m_inputField->Text());
    // Anything but a known male gets the female icon, including a missing cat.
    const char* sex = m_cat && m_cat->CatSex() == CatSex::Male ? "MALE" : "FEMALE";
    m_catNameText->SetText(Format("<img=SEX_ICON_{0}_CIRCLE/> {1}", sex, m_currentName));
    // An empty name cannot be confirmed; _OnContinueClick makes the same check.
    m_confirmNameButton->SetInteractable(!m_currentName.empty());
}

void CatRevealScreen::SetFirstBreedCatName() {
    m_inputField->SetTextWithoutNotify(BalancingSettings::Current().NUF.FirstBreedName);
    UpdateCatInfo();
}

void CatRevealScreen::_OnRandomizeClick() {
    m_inputField->SetTextWithoutNotify(m_nameManager->GenerateName());
    UpdateCatInfo();
}

void CatRevealScreen::_OnEditEnd() {
    // An emptied field gets the last accepted name back, which the label still shows, and is not
    // reported as a custom name.
    if (NameManager::Typed(m_inputField->Text()).empty()) {
        m_inputField->SetTextWithoutNotify(m_currentName);
        return;
    }
    // Reported for each edit that ends with a name, even when the text is the same as before.
    m_nameManager->OnCustomNameEntered();
    UpdateCatInfo();
}

void CatRevealScreen::CloseOpenReveal() {
    const auto flow = FlowManager::Instance();
    // Closes the reveal itself, whatever may have opened over it meanwhile.
    for (const auto& popup : flow->PopupStack()) {
        // Returns right after the call, so the loop does not walk on through a stack that closing
        // may have changed.
        if (popup.As<CatRevealScreen>()) return popup->ClosePopup();
    }
}

void CatRevealScreen::_OnContinueClick() {
    if (!m_enterParams || m_currentName.empty()) return;
    // The opener holds the same params object. The name is written before the two flags, so
    // whoever sees a flag set also finds the name.
    m_enterParams->SelectedName = m_currentName;
    m_enterParams->RevealFlowFinished = true;
    m_enterParams->ReadyToExitScreen = true;
    RegisterNameTokens(true);
    // Whoever opened the reveal closes it once the name is saved: the collection by going home, the reward flow and
    // the kitten picker by closing it.
}

// A kitten from the first stall's litter shows the skills the server sent with that litter,
// matched by cat id; other stalls are not searched.
void CatRevealScreen::PopulateSkills() {
    const auto& breeding = GameContext::Instance()->BreedingManager;
    const BreedingStallPtr stall = breeding ? breeding->FirstStall() : nullptr;
    const BreedingStall::LitterSkills* skills = stall ? stall->SkillsOf(m_cat->ID()) : nullptr;
    if (!skills) {
        // A cat that came from elsewhere (a reward, the store, the inbox) carries its skills in its own record; one
        // that has none, such as a table's row shown for display, shows no skill panels.
        for (const auto& component : {m_activeSkillComponent, m_passiveSkillComponent}) {
            if (component) component->Show(m_cat);
        }
        return;
    }
    if (m_passiveSkillComponent) {
        // Level and id are passed as Load stored them, so a skill that the server left out arrives
        // here as level -1 with an empty id.
        m_passiveSkillComponent->ShowCatSkill(CatSkillData(skills->PassiveSkillLevel, skills->PassiveSkillID));
    }
    if (m_activeSkillComponent) {
        m_activeSkillComponent->ShowCatSkill(CatSkillData(skills->ActiveSkillLevel, skills->ActiveSkillID));
    }
}
