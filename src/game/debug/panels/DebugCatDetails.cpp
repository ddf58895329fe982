/*
 * Shows each owned cat on a card and lets a kitten's timer be changed on the server. The page
 * takes the cats from the current user each time it is enabled and passes one to each card, whose
 * composite passes it on to the gene and tag-quality rows. Cards are created as needed and then
 * kept for reuse, so a card may show a different cat the next time the page opens.
 */
#include "game/debug/panels/DebugCatDetails.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/GeneTables.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugCatGeneInfo)
VELMORA_TYPE(DebugCagTagQuality)
VELMORA_TYPE(DebugCatDetailsCard)
VELMORA_TYPE(DebugCatDetails)

void DebugCatGeneInfo::Describe(Type<DebugCatGeneInfo>& type) {
    type.Optional("geneType", &DebugCatGeneInfo::m_geneType)
        .Optional("hidden", &DebugCatGeneInfo::m_hidden)
        .Required("geneTypeLabel", &DebugCatGeneInfo::m_geneTypeLabel)
        .Required("geneInfo", &DebugCatGeneInfo::m_geneInfo);
}

// A weight of 2 and a rarity of 3 score 6. As -1 stands for a missing row, it must not be read as
// a low score.
float DebugCatGeneInfo::Score(GeneType type, int geneID) {
    const auto weight = BalancingManager::Get<GeneTypeBalancingData>().FindFirst(
        [&](const auto& row) { return row.ID == static_cast<int>(type); });
    const auto gene = BalancingManager::Get<GeneBalancingData>().GetByID(geneID);
    if (!weight || !gene) return -1;
    return weight->GeneWeighting * static_cast<float>(gene->Rarity);
}

std::string DebugCatGeneInfo::GeneText(const CatData& cat, GeneType type, bool hidden) {
    const GenePtr gene = cat.Genes().GetGene(type, hidden);
    if (!gene) return "INVALID";
    const auto row = BalancingManager::Get<GeneBalancingData>().GetByID(gene->ID);
    // A gene that the cat has but the balancing table lacks is still listed, with -1 for both
    // score and level. If only the type's weight is missing, the score alone is -1.
    return Format("{0}:{1}, s={2}, l={3}", gene->ID, gene->Name, Score(type, gene->ID), row ? row->GeneLevel : -1);
}

void DebugCatGeneInfo::Show(const CatPtr& cat) {
    m_geneTypeLabel->SetText(EnumName(m_geneType) + (m_hidden ? " (hidden)" : ""));
    // No cat at all reads the same as a cat without this gene.
    m_geneInfo->SetText(cat ? GeneText(*cat, m_geneType, m_hidden) : "INVALID");
}

void DebugCagTagQuality::Describe(Type<DebugCagTagQuality>& type) {
    type.Optional("tagType", &DebugCagTagQuality::m_tagType)
        .Required("label", &DebugCagTagQuality::m_label)
        .Required("value", &DebugCagTagQuality::m_value);
}

void DebugCagTagQuality::OnCreate() {
    m_label->SetText(EnumName(m_tagType));
}

void DebugCagTagQuality::Show(const CatPtr& cat) {
    // Without a cat the value shown before stays in place.
    if (!cat) return;
    const float quality = m_tagType == TagType::Body      ? cat->BodyTagQuality()
                          : m_tagType == TagType::Pattern ? cat->PatternTagQuality()
                                                          : cat->PersonalityTagQuality();
    m_value->SetText(Format("{0}", quality));
}

void DebugCatDetailsCard::Describe(Type<DebugCatDetailsCard>& type) {
    type.Required("composite", &DebugCatDetailsCard::m_composite)
        .Optional("nameText", &DebugCatDetailsCard::m_nameText)
        .Optional("growButton", &DebugCatDetailsCard::m_growButton)
        .Method("GrowKitten", &DebugCatDetailsCard::GrowKitten);
}

void DebugCatDetailsCard::GrowKitten(int secondsFromNow) {
    if (!m_catData || !m_catData->IsKitten()) return;
    // The timer is sent as an absolute time on the server's clock, not the device's: at 1000
    // seconds, a call with 10 sends 1010.
    const auto now = static_cast<std::int64_t>(Utils::GetServerTimeSinceEpoch().TotalSeconds());
    StartRoutine(GrowKittenCoroutine(now + secondsFromNow));
}

Routine DebugCatDetailsCard::GrowKittenCoroutine(std::int64_t newTimestamp) {
    // The scope lives in the routine's frame, so it lasts through the wait for the server and ends
    // with the routine.
    const EnableInputScope scope(false, "Debug grow kitten", true, 0.5f);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugUserCatService>()->ChangeKittenTimer(m_catData->ID(),
                                                                                                  newTimestamp);
}

void DebugCatDetailsCard::Show(const CatPtr& catData) {
    // Kept for GrowKitten, which acts on the cat shown last. Without a cat the name text is left
    // as it was, the grow button is hidden, and the composite is given the null cat.
    m_catData = catData;
    if (m_nameText && catData) m_nameText->SetText(Format("{0} ({1})", catData->Name(), catData->ID()));
    if (m_growButton) m_growButton->SetActive(catData && catData->IsKitten());
    m_composite->Show(catData, false);
}

void DebugCatDetails::Describe(Type<DebugCatDetails>& type) {
    type.Base<DebugPage>().Required("template", &DebugCatDetails::m_template);
}

void DebugCatDetails::OnEnable() {
    m_template->Object().SetActive(false);
    const VOSKUser* user = VOSKUser::Current();
    const VOSKUser::Cats cats = user ? user->OwnedCats() : VOSKUser::Cats{};
    for (std::size_t i = 0; i < cats.size(); ++i) {
        // The index and the list grow by one at a time, so equality is enough to tell that a card
        // is missing. With 3 cards and 5 cats, cards 0 to 2 are reused and 3 and 4 are created.
        if (i == m_cards.size()) {
            const auto card = Instantiate(m_template, m_template->Object().Parent());
            m_cards.push_back(card);
        }
        m_cards[i]->Object().SetName("Cat_" + std::to_string(cats[i]->ID()));
        m_cards[i]->Object().SetActive(true);
        m_cards[i]->Show(cats[i]);
    }
    // Cards beyond the number of cats are hidden, not destroyed. With no user there are no cats,
    // so this hides all of them.
    for (std::size_t i = cats.size(); i < m_cards.size(); ++i) m_cards[i]->Object().SetActive(false);
}
