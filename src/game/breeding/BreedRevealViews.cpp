/*
 * Reveals one gene of a cat: an intro animation, then its rarity as stars that appear one after
 * another, or the finished picture at once when the player skips. ShowStars and SkipStars both
 * begin with Prepare, which resets the element, and both choose the animation and the star count
 * by the same rules, so they end with the same stars. A small bridge component passes a call to
 * flash the badges on to the reveal screen.
 */
#include "game/breeding/BreedRevealViews.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/breeding/CatRevealScreen.h"
#include "game/breeding/NewGeneEntryUI.h"
#include "game/model/cats/CatData.h"
#include "lib/text/SmartText.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(BreedRevealBridge)
VELMORA_TYPE(BreedRevealGeneticInfo)

void BreedRevealBridge::Describe(Type<BreedRevealBridge>& type) {
    type.Required("catRevealScreen", &BreedRevealBridge::m_catRevealScreen)
        .Method("PlayFlashBadges", &BreedRevealBridge::PlayFlashBadges);
}

void BreedRevealBridge::PlayFlashBadges() {
    if (m_catRevealScreen) m_catRevealScreen->FlashNewBadges();
}

void BreedRevealGeneticInfo::Describe(Type<BreedRevealGeneticInfo>& type) {
    using Self = BreedRevealGeneticInfo;
    type.Optional("geneType", &Self::m_geneType)
        .Required("animation", &Self::m_animation)
        .Optional("stars", &Self::m_stars)
        .Optional("tooltipButton", &Self::m_tooltipButton)
        .Optional("geneName", &Self::m_geneName)
        .Optional("introTiming", &Self::m_introTiming)
        .Optional("supriseTiming", &Self::m_supriseTiming)
        .Optional("starTiming", &Self::m_starTiming);
}

bool BreedRevealGeneticInfo::IsMutation(const CatPtr& cat) const {
    // Whether a gene counts as a mutation is judged against both parents' IDs. Without a cat the
    // answer is false.
    return cat && cat->Genes().GetGeneMutation(m_geneType, cat->MotherID(), cat->FatherID());
}

int BreedRevealGeneticInfo::GetStarCount(const CatPtr& cat) const {
    const GenePtr gene = cat ? cat->Genes().GetGene(m_geneType) : nullptr;
    const auto row = gene ? BalancingData::InUse().Get<GeneBalancingData>().GetByID(gene->ID) : nullptr;
    // A missing cat, gene or balancing row gives no stars, and a negative rarity such as -1 is
    // raised to 0, so callers can use the result as a loop bound.
    return row ? std::max(row->Rarity, 0) : 0;
}

void BreedRevealGeneticInfo::Prepare(const CatPtr& cat) {
    Object().SetActive(true);
    if (m_tooltipButton) m_tooltipButton->SetActive(IsMutation(cat));
    const GenePtr gene = cat ? cat->Genes().GetGene(m_geneType) : nullptr;
    // The ID is kept so that TranslateName can build the name again after a language change. -1
    // stands for no gene, and the label then keeps its text.
    m_geneID = gene ? gene->ID : -1;
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &BreedRevealGeneticInfo::TranslateName);
    TranslateName();
    // Hidden first, because a star's pop plays on being shown; one left visible from an earlier
    // reveal would not pop again.
    for (const auto& star : m_stars) star->Object().SetActive(false);
}

void BreedRevealGeneticInfo::TranslateName() {
    if (m_geneName && m_geneID >= 0) m_geneName->SetText(NewGeneEntryUI::GeneName(m_geneID));
}

// Takes the cat by value, unlike its neighbours, so that the coroutine owns its pointer across the
// waits.
Routine BreedRevealGeneticInfo::ShowStars(CatPtr cat) {
    Prepare(cat);
    const bool mutation = IsMutation(cat);
    m_animation->Play(mutation ? "CatRevealAttributeIntroSurprise" : "CatRevealAttributeIntro", 0, 0.0f);
    // The surprise intro has a wait of its own, so the first star can be timed to whichever
    // animation is playing.
    co_await WaitSeconds(mutation ? m_supriseTiming : m_introTiming);
    // Capped by the stars in the scene: a rarity of 5 with three star objects shows three.
    const int count = std::min(GetStarCount(cat), static_cast<int>(m_stars.size()));
    for (int star = 0; star < count; ++star) {
        // A star's animator plays its pop from the start whenever the star is shown.
        m_stars[star]->Object().SetActive(true);
        co_await WaitSeconds(m_starTiming);
    }
}

void BreedRevealGeneticInfo::SkipStars(const CatPtr& cat) {
    Prepare(cat);
    // Starts the same animation at 1.0, its end, where ShowStars starts it at 0.0.
    m_animation->Play(IsMutation(cat) ? "CatRevealAttributeIntroSurprise" : "CatRevealAttributeIntro", 0, 1.0f);
    const int count = std::min(GetStarCount(cat), static_cast<int>(m_stars.size()));
    for (int star = 0; star < count; ++star) {
        m_stars[star]->Object().SetActive(true);
        // Must follow the activation, which sets off the pop; this replaces the pop with the
        // resting state.
        m_stars[star]->Play("Shown", 0, 0.0f);
    }
}

void BreedRevealGeneticInfo::DisableElement() {
    Object().SetActive(false);
}
