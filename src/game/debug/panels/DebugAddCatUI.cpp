/*
 * Runs the debug page that puts a cat together from dropdowns, previews its portrait and sends it
 * to the debug service. OnEnable fills each dropdown in the order of the list behind it, so a
 * dropdown's value is an index into that list, and the two must be changed together. The visible
 * choices go to RenderPreviewRoutine, which borrows a portrait texture that ReleasePortrait gives
 * back. CatData turns visible and hidden choices alike into gene ids, and AddCat sends them while
 * input is off.
 */
#include "game/debug/panels/DebugAddCatUI.h"

#include <algorithm>
#include <charconv>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Enum.h"
#include "engine/base/Random.h"
#include "engine/canvas/controls/Dropdown.h"
#include "engine/canvas/controls/InputField.h"
#include "engine/canvas/controls/Toggle.h"
#include "engine/canvas/graphics/RawImage.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/GeneType.h"
#include "game/breeding/NameManager.h"
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/model/cats/CatGenes.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/GeneDatabase.h"
#include "game/model/cats/VisualsDatabase.h"

VELMORA_TYPE(DebugAddCatUI)

namespace {

constexpr int MaxRating = 5;

// Returns a copy. A missing gene database or a type without genes gives an empty list, so the page
// still opens, with empty dropdowns.
std::vector<GeneData> GenesOf(GeneType type) {
    const auto& genes = GameContext::Instance()->GeneDatabase;
    const auto* all = genes ? genes->GetAllGenes(type) : nullptr;
    return all ? *all : std::vector<GeneData>{};
}

/// The colour entries that have a gene, and those genes, in one order: one place in the list picks both.
void PairColours(const std::vector<CatColourData>& entries, const std::vector<GeneData>& genes,
                 std::vector<CatColourData>& pairedEntries, std::vector<GeneData>& pairedGenes) {
    pairedEntries.clear();
    pairedGenes.clear();
    // The order is that of the entries, and an entry without a gene is dropped from both lists:
    // entries 4, 7 and 9 with genes 9 and 4 give 4 and 9 in each.
    for (const auto& entry : entries) {
        const auto gene = std::ranges::find(genes, entry.ColourID, &GeneData::ID);
        if (gene == genes.end()) continue;
        pairedEntries.push_back(entry);
        pairedGenes.push_back(*gene);
    }
}

// Null for an index outside the list, which covers an empty list and a negative dropdown value.
// The result is a copy, so it stays valid when OnEnable rebuilds the lists.
template <class T>
std::shared_ptr<const T> At(const std::vector<T>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? std::make_shared<const T>(list[index]) : nullptr;
}

// The same bounds rule as At, with an empty optional in place of null.
template <class T>
std::optional<T> EntryAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < std::ssize(list) ? std::optional<T>(list[index]) : std::nullopt;
}

// Uses -1 for "no gene at this place"; CatData leaves such a gene out.
int GeneID(const std::vector<GeneData>& genes, const Dropdown& dropdown) {
    const auto gene = At(genes, dropdown.Value());
    return gene ? gene->ID : -1;
}

}  // namespace

void DebugAddCatUI::Describe(Type<DebugAddCatUI>& type) {
    type.Base<DebugPage>()
        .Required("femaleToggle", &DebugAddCatUI::m_femaleToggle)
        .Required("maleToggle", &DebugAddCatUI::m_maleToggle)
        .Required("kittenToggle", &DebugAddCatUI::m_kittenToggle)
        .Optional("showCatRevealToggle", &DebugAddCatUI::m_showCatRevealToggle)
        .Required("nameInput", &DebugAddCatUI::m_nameInput)
        .Required("ratingInput", &DebugAddCatUI::m_ratingInput)
        .Required("patternDropdown", &DebugAddCatUI::m_patternDropdown)
        .Required("primaryColourDropdown", &DebugAddCatUI::m_primaryColourDropdown)
        .Required("secondaryColourDropdown", &DebugAddCatUI::m_secondaryColourDropdown)
        .Required("eyeColourDropdown", &DebugAddCatUI::m_eyeColourDropdown)
        .Required("bodyDropdown", &DebugAddCatUI::m_bodyDropdown)
        .Required("personalityDropdown", &DebugAddCatUI::m_personalityDropdown)
        .Required("hiddenPatternDropdown", &DebugAddCatUI::m_hiddenPatternDropdown)
        .Required("hiddenPrimaryColourDropdown", &DebugAddCatUI::m_hiddenPrimaryColourDropdown)
        .Required("hiddenSecondaryColourDropdown", &DebugAddCatUI::m_hiddenSecondaryColourDropdown)
        .Required("hiddenEyeColourDropdown", &DebugAddCatUI::m_hiddenEyeColourDropdown)
        .Required("hiddenBodyDropdown", &DebugAddCatUI::m_hiddenBodyDropdown)
        .Required("hiddenPersonalityDropdown", &DebugAddCatUI::m_hiddenPersonalityDropdown)
        .Required("rawImage", &DebugAddCatUI::m_rawImage)
        .Required("portraitDropdown", &DebugAddCatUI::m_portraitDropdown)
        .Method("RandomiseName", &DebugAddCatUI::RandomiseName)
        .Method("RandomiseSex", &DebugAddCatUI::RandomiseSex)
        .Method("RandomisePattern", &DebugAddCatUI::RandomisePattern)
        .Method("RandomisePrimaryColour", &DebugAddCatUI::RandomisePrimaryColour)
        .Method("RandomiseSecondaryColour", &DebugAddCatUI::RandomiseSecondaryColour)
        .Method("RandomiseEyeColour", &DebugAddCatUI::RandomiseEyeColour)
        .Method("RandomiseBody", &DebugAddCatUI::RandomiseBody)
        .Method("RandomisePersonality", &DebugAddCatUI::RandomisePersonality)
        .Method("RandomiseHiddenPattern", &DebugAddCatUI::RandomiseHiddenPattern)
        .Method("RandomiseHiddenPrimaryColour", &DebugAddCatUI::RandomiseHiddenPrimaryColour)
        .Method("RandomiseHiddenSecondaryColour", &DebugAddCatUI::RandomiseHiddenSecondaryColour)
        .Method("RandomiseHiddenEyeColour", &DebugAddCatUI::RandomiseHiddenEyeColour)
        .Method("RandomiseHiddenBody", &DebugAddCatUI::RandomiseHiddenBody)
        .Method("RandomiseHiddenPersonality", &DebugAddCatUI::RandomiseHiddenPersonality)
        .Method("RandomiseAll", &DebugAddCatUI::RandomiseAll)
        .Method("RenderPreview", &DebugAddCatUI::RenderPreview)
        .Method("_OnIncreaseRatingPressed", &DebugAddCatUI::_OnIncreaseRatingPressed)
        .Method("_OnDecreaseRatingPressed", &DebugAddCatUI::_OnDecreaseRatingPressed)
        .Method("_OnRandomRatingPressed", &DebugAddCatUI::_OnRandomRatingPressed)
        .Method("AddCatOnClick", &DebugAddCatUI::AddCatOnClick);
}

// With no options or just one it returns 0 without drawing. For an empty dropdown that 0 is
// outside the gene list, and At turns it into null.
int DebugAddCatUI::RandomIndex(int optionCount) {
    // The upper bound is left out, and it is the count less one: the last option is never drawn.
    return optionCount <= 1 ? 0 : Random::Shared().Range(0, optionCount - 1);
}

// The whole text has to be a number of at least 1, otherwise it counts as 1. With step 1, "3"
// gives 4, "5" stays at 5, and "3x", "0" or an empty box gives 2. With step 0 it only brings the
// text into range, so "9" gives 5.
int DebugAddCatUI::SteppedRating(std::string_view text, int step) {
    int value = 1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) value = 1;
    return std::clamp(value + step, 1, MaxRating);
}

void DebugAddCatUI::OnCreate() {
    DebugPage::OnCreate();
    std::vector<std::string> portraits;
    // The options follow the order of EnumValues, which RenderPreviewRoutine relies on to turn the
    // chosen index back into a portrait kind.
    for (const auto portrait : EnumValues<PortraitTypes>()) portraits.push_back(EnumName(portrait));
    m_portraitDropdown->SetOptions(std::move(portraits));
    m_portraitDropdown->SetValueWithoutNotify(1);
    // One sex or the other.
    if (const auto group = m_femaleToggle->Object().Parent()->GetComponent<ToggleGroup>()) {
        m_femaleToggle->SetGroup(group);
        m_maleToggle->SetGroup(group);
    }
    m_portraitDropdown->OnValueChanged.Subscribe(this, [this](const int&) { RenderPreview(); });
    m_kittenToggle->OnValueChanged.Subscribe(this, [this](const bool&) { RenderPreview(); });
    // Just the dropdowns that the portrait is drawn from are watched; personality and the hidden
    // genes do not show in it.
    for (Dropdown* dropdown : {m_patternDropdown.Get(), m_primaryColourDropdown.Get(), m_secondaryColourDropdown.Get(),
                               m_eyeColourDropdown.Get(), m_bodyDropdown.Get()})
        dropdown->OnValueChanged.Subscribe(this, [this](const int&) { RenderPreview(); });
}

void DebugAddCatUI::OnDestroy() {
    ReleasePortrait();
    DebugPage::OnDestroy();
}

// Gives a visible dropdown and its hidden partner the same options, so that one gene list serves
// both. The first call copies the options and the second moves them, so their order matters.
// Setting the values without notice keeps each fill from asking for a preview.
void DebugAddCatUI::FillPair(Dropdown& visible, Dropdown& hidden, std::vector<std::string> options) {
    visible.SetOptions(options);
    visible.SetValueWithoutNotify(0);
    hidden.SetOptions(std::move(options));
    hidden.SetValueWithoutNotify(0);
}

void DebugAddCatUI::OnEnable() {
    m_nameManager = NameManager::Exists() ? NameManager::Instance() : nullptr;
    m_femaleToggle->SetIsOnWithoutNotify(true);
    m_maleToggle->SetIsOnWithoutNotify(false);
    m_kittenToggle->SetIsOnWithoutNotify(false);
    // A rating entered earlier survives reopening the page, while the sex, the kitten toggle and
    // the dropdowns go back to their defaults.
    if (m_ratingInput->Text().empty()) m_ratingInput->SetText("1");

    const auto names = [](const auto& list, auto name) {
        std::vector<std::string> options;
        for (const auto& entry : list) options.push_back(name(entry));
        return options;
    };
    const auto geneName = [](const GeneData& gene) { return gene.Name; };
    const auto colourName = [](const CatColourData& colour) { return colour.DebugName; };

    m_patternGenes = GenesOf(GeneType::Pattern);
    m_eyeGenes = GenesOf(GeneType::Eyes);
    m_bodyGenes = GenesOf(GeneType::Body);
    m_personalityGenes = GenesOf(GeneType::Personality);
    const bool hasVisuals = VisualsDatabase::Exists();
    // Without a visuals database both colour lists and the eye genes end up empty, since they are
    // paired with its entries; pattern, body and personality are still filled.
    const auto* visuals = hasVisuals ? &VisualsDatabase::Instance()->GetCatVisualsDatabase() : nullptr;
    PairColours(visuals ? visuals->PrimaryColours() : std::vector<CatColourData>{}, GenesOf(GeneType::PrimaryColour),
                m_primaryColours, m_primaryColourGenes);
    PairColours(visuals ? visuals->SecondaryColours() : std::vector<CatColourData>{},
                GenesOf(GeneType::SecondaryColour), m_secondaryColours, m_secondaryColourGenes);
    // PairColours clears its outputs before it reads its inputs. m_eyeGenes is an input here, so
    // the result goes to a local list and is moved over afterwards.
    std::vector<GeneData> eyeGenes;
    PairColours(visuals ? visuals->EyeColours() : std::vector<CatColourData>{}, m_eyeGenes, m_eyeColours, eyeGenes);
    m_eyeGenes = std::move(eyeGenes);

    FillPair(*m_patternDropdown, *m_hiddenPatternDropdown, names(m_patternGenes, geneName));
    FillPair(*m_primaryColourDropdown, *m_hiddenPrimaryColourDropdown, names(m_primaryColours, colourName));
    FillPair(*m_secondaryColourDropdown, *m_hiddenSecondaryColourDropdown, names(m_secondaryColours, colourName));
    // Eyes are listed by gene name, while the other two colours use the entry's debug name. Either
    // works, because paired lists share one order.
    FillPair(*m_eyeColourDropdown, *m_hiddenEyeColourDropdown, names(m_eyeGenes, geneName));
    FillPair(*m_bodyDropdown, *m_hiddenBodyDropdown, names(m_bodyGenes, geneName));
    FillPair(*m_personalityDropdown, *m_hiddenPersonalityDropdown, names(m_personalityGenes, geneName));

    RandomiseName();
    // Has to be asked for here, as nothing above notified the listeners of the dropdowns.
    RenderPreview();
}

// The value is set without notice, so the render flag alone decides whether this change is
// previewed.
void DebugAddCatUI::Randomise(Dropdown& dropdown, bool render) {
    dropdown.SetValueWithoutNotify(RandomIndex(static_cast<int>(dropdown.Options().size())));
    if (render) RenderPreview();
}

void DebugAddCatUI::RandomiseName() {
    // Without a name manager the text in the box is left as it is.
    if (m_nameManager) m_nameInput->SetText(m_nameManager->GenerateName());
}

void DebugAddCatUI::RandomiseSex() {
    const bool female = Random::Shared().Value() < 0.5f;
    // Both toggles are set outright, because they are linked only when their parent has a
    // ToggleGroup.
    m_femaleToggle->SetIsOn(female);
    m_maleToggle->SetIsOn(!female);
}

void DebugAddCatUI::RandomisePattern() {
    Randomise(*m_patternDropdown, true);
}
void DebugAddCatUI::RandomisePrimaryColour() {
    Randomise(*m_primaryColourDropdown, true);
}
void DebugAddCatUI::RandomiseSecondaryColour() {
    Randomise(*m_secondaryColourDropdown, true);
}
void DebugAddCatUI::RandomiseEyeColour() {
    Randomise(*m_eyeColourDropdown, true);
}
void DebugAddCatUI::RandomiseBody() {
    Randomise(*m_bodyDropdown, true);
}
// RenderPreviewRoutine reads neither the personality nor the hidden genes, so this method and the
// hidden ones below ask for no preview.
void DebugAddCatUI::RandomisePersonality() {
    Randomise(*m_personalityDropdown, false);
}
void DebugAddCatUI::RandomiseHiddenPattern() {
    Randomise(*m_hiddenPatternDropdown, false);
}
void DebugAddCatUI::RandomiseHiddenPrimaryColour() {
    Randomise(*m_hiddenPrimaryColourDropdown, false);
}
void DebugAddCatUI::RandomiseHiddenSecondaryColour() {
    Randomise(*m_hiddenSecondaryColourDropdown, false);
}
void DebugAddCatUI::RandomiseHiddenEyeColour() {
    Randomise(*m_hiddenEyeColourDropdown, false);
}
void DebugAddCatUI::RandomiseHiddenBody() {
    Randomise(*m_hiddenBodyDropdown, false);
}
void DebugAddCatUI::RandomiseHiddenPersonality() {
    Randomise(*m_hiddenPersonalityDropdown, false);
}

// Five of these calls ask for a preview. When none is running, the first starts it and the others
// find it under way and return. As the routine waits a frame before it reads the dropdowns, that
// one preview shows the finished set.
void DebugAddCatUI::RandomiseAll() {
    RandomiseSex();
    RandomiseName();
    RandomisePattern();
    RandomisePrimaryColour();
    RandomiseSecondaryColour();
    RandomiseEyeColour();
    RandomiseBody();
    RandomiseHiddenPattern();
    RandomiseHiddenPrimaryColour();
    RandomiseHiddenSecondaryColour();
    RandomiseHiddenEyeColour();
    RandomiseHiddenBody();
    RandomisePersonality();
    RandomiseHiddenPersonality();
}

void DebugAddCatUI::_OnIncreaseRatingPressed() {
    m_ratingInput->SetText(std::to_string(SteppedRating(m_ratingInput->Text(), 1)));
}

void DebugAddCatUI::_OnDecreaseRatingPressed() {
    m_ratingInput->SetText(std::to_string(SteppedRating(m_ratingInput->Text(), -1)));
}

void DebugAddCatUI::_OnRandomRatingPressed() {
    // The upper bound is left out of the draw, so the 1 added to MaxRating makes 5 possible: the
    // result is 1 to 5.
    m_ratingInput->SetText(std::to_string(Random::Shared().Range(1, MaxRating + 1)));
}

void DebugAddCatUI::RenderPreview() {
    // A request made while a preview runs, or while the page is not active, is dropped and not
    // kept for later.
    if (PreviewRunning() || !Object().IsActiveInHierarchy()) return;
    m_previewRoutine = StartRoutine(RenderPreviewRoutine());
}

// Returns the borrowed texture by the visuals, kind and size it was asked for with, so the size
// here must match the one in RenderPreviewRoutine. The exchange empties m_portrait first, which
// makes a second call harmless. If the portrait manager is already gone, the portrait is just
// forgotten.
void DebugAddCatUI::ReleasePortrait() {
    if (std::exchange(m_portrait, nullptr) && m_visuals && CatPortraitManager::Exists())
        CatPortraitManager::Instance()->ReturnPortraitTexture(*m_visuals, m_portraitType, PortraitSizes::Size250);
    m_visuals.reset();
}

Routine DebugAddCatUI::RenderPreviewRoutine() {
    // Waiting a frame lets all the changes made in this one settle before the dropdowns are read.
    co_await NextFrame();
    CatGenes genes;
    // A primary or secondary colour goes in twice, as gene and as colour entry, both taken at the
    // same index of the paired lists. A choice outside its list is passed as null or as an empty
    // optional.
    genes.UpdateFromPreviewData(At(m_patternGenes, m_patternDropdown->Value()),
                                At(m_eyeGenes, m_eyeColourDropdown->Value()), At(m_bodyGenes, m_bodyDropdown->Value()),
                                At(m_primaryColourGenes, m_primaryColourDropdown->Value()),
                                At(m_secondaryColourGenes, m_secondaryColourDropdown->Value()),
                                EntryAt(m_primaryColours, m_primaryColourDropdown->Value()),
                                EntryAt(m_secondaryColours, m_secondaryColourDropdown->Value()),
                                EntryAt(m_eyeColours, m_eyeColourDropdown->Value()));
    // Counted before the check below, so it also rises when no portrait can be made.
    ++m_previewsRendered;
    if (!CatPortraitManager::Exists() || !VisualsDatabase::Exists()) co_return;
    // Must come before m_visuals and m_portraitType are overwritten, as they still name the
    // portrait that is to be returned.
    ReleasePortrait();
    CatVisuals visuals;
    visuals.UpdateFrom(genes);
    visuals.UpdateKitten(m_kittenToggle->IsOn());
    m_visuals = visuals;
    const auto kinds = EnumValues<PortraitTypes>();
    const int chosen = m_portraitDropdown->Value();
    // An index outside the enum's values, such as -1, falls back to the Rehomed portrait.
    m_portraitType = chosen >= 0 && chosen < std::ssize(kinds) ? kinds[chosen] : PortraitTypes::Rehomed;
    m_portrait = CatPortraitManager::Instance()->GetPortraitTexture(*m_visuals, m_portraitType, PortraitSizes::Size250);
    // The wait holds its own copy, because ReleasePortrait may empty m_portrait in the meantime. A
    // failed portrait ends the wait too, and then the image is not touched.
    const auto pending = m_portrait;
    co_await WaitUntil([pending] { return !pending || pending->Ready || pending->Failed; });
    if (pending && pending->Ready) m_rawImage->SetTexture(pending->Texture);
}

Json::Object DebugAddCatUI::CatData() const {
    // Each type listed here needs its pair of dropdowns in the map below, since at() throws for a
    // type that is missing there.
    const std::vector<std::pair<GeneType, const std::vector<GeneData>*>> lists{
        {GeneType::Pattern, &m_patternGenes},
        {GeneType::Eyes, &m_eyeGenes},
        {GeneType::Body, &m_bodyGenes},
        {GeneType::PrimaryColour, &m_primaryColourGenes},
        {GeneType::SecondaryColour, &m_secondaryColourGenes},
        {GeneType::Personality, &m_personalityGenes}};
    const std::map<GeneType, std::pair<const Dropdown*, const Dropdown*>> dropdowns{
        {GeneType::Pattern, {m_patternDropdown.Get(), m_hiddenPatternDropdown.Get()}},
        {GeneType::Eyes, {m_eyeColourDropdown.Get(), m_hiddenEyeColourDropdown.Get()}},
        {GeneType::Body, {m_bodyDropdown.Get(), m_hiddenBodyDropdown.Get()}},
        {GeneType::PrimaryColour, {m_primaryColourDropdown.Get(), m_hiddenPrimaryColourDropdown.Get()}},
        {GeneType::SecondaryColour, {m_secondaryColourDropdown.Get(), m_hiddenSecondaryColourDropdown.Get()}},
        {GeneType::Personality, {m_personalityDropdown.Get(), m_hiddenPersonalityDropdown.Get()}}};
    Json::Object genes;
    for (const auto& [type, list] : lists) {
        const auto& [visible, hidden] = dropdowns.at(type);
        // A visible gene 12 and a hidden gene 30 are stored as 12 under the type's key and 30
        // under the same key with "_hidden" added. A choice without a gene adds no key at all.
        if (const int id = GeneID(*list, *visible); id >= 0) genes[std::string(GeneKey(type))] = id;
        if (const int id = GeneID(*list, *hidden); id >= 0) genes[std::string(GeneKey(type)) + "_hidden"] = id;
    }
    // The sex is read from the male toggle alone. The rating passes through SteppedRating with
    // step 0, so what is sent is 1 to 5 whatever was typed.
    return Json::Object{{"name", m_nameInput->Text()},
                        {"is_male", m_maleToggle->IsOn()},
                        {"rating", SteppedRating(m_ratingInput->Text(), 0)},
                        {"is_kitten", m_kittenToggle->IsOn()},
                        {"genes", std::move(genes)}};
}

void DebugAddCatUI::AddCatOnClick() {
    // One cat at a time: a click is ignored until the add before it has completed.
    if (m_addRoutine && !m_addRoutine->IsComplete()) return;
    // The choices are read at the click, so changes made on the page while the request runs do not
    // reach it.
    m_addRoutine = StartRoutine(AddCat(CatData()));
}

// The data is taken by value, so the coroutine owns it across the wait.
Routine DebugAddCatUI::AddCat(Json::Object catData) {
    // Lives until the coroutine ends, so input stays off for the whole request.
    const EnableInputScope scope(false, "Debug add cat", true, 0.5f);
    co_await VOSK::Online::GetService<VOSK::Online::VOSKDebugUserCatService>()->AddCat(catData);
    m_addRoutine = {};
}
