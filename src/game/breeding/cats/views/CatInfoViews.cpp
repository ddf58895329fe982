/*
 * Shows single facts about a cat, such as its name, sex, genes, colours, availability or remaining
 * visit, on widgets that the layout binds through `Describe`. A screen hands a cat to `Show`,
 * which copies the present state into the widgets; nothing here watches the cat for later changes.
 * Components that build on `RestrictedCatSexComponent` ask `CanShow` first and leave their widgets
 * alone when it refuses. The guest timer works differently: its `Show` stores the guest data, and
 * `OnUpdate` rewrites the text as the seconds pass.
 */
#include "game/breeding/cats/views/CatInfoViews.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/GeneTables.h"
#include "game/breeding/cats/views/GeneNews.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/model/ServerTime.h"
#include "game/model/cats/CatPersonalityManager.h"
#include "game/model/cats/GuestCatData.h"
#include "lib/text/SmartText.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/theme/MasterColourList.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

VELMORA_TYPE(CatNameComponent)
VELMORA_TYPE(CatSexComponent)
VELMORA_TYPE(CatSexStringComponent)
VELMORA_TYPE(SimpleCatLevelComponent)
VELMORA_TYPE(CatRatingComponent)
VELMORA_TYPE(CatGeneComponent)
VELMORA_TYPE(CatGeneRarityComponent)
VELMORA_TYPE(CatGenesColourComponent)
VELMORA_TYPE(CatPersonalityImageComponent)
VELMORA_TYPE(CatScoreComponent)
VELMORA_TYPE(CatAvailabilityComponent)
VELMORA_TYPE(CatGuestTimeUI)
VELMORA_TYPE(CatGuestCalloutUI)

namespace {

// The lower-case enum name becomes part of text keys such as "gene.{0}_name" and
// "breeding.{0}_rarity_{1}", so renaming a `GeneType` value also changes the keys that are looked
// up.
std::string GeneTypeName(GeneType type) {
    return Strings::ToLower(EnumName(type));
}

// Empty slots in the list are skipped, so a layout may leave some unbound.
void SetAllActive(const std::vector<Handle<SceneObject>>& objects, bool active) {
    for (const auto& object : objects) {
        if (object) object->SetActive(active);
    }
}

// Falls back to opaque white while there is no colour list.
Colour NamedColour(std::string_view name) {
    const auto colours = Ombrel::UI::MasterColourList::Instance();
    return colours ? colours->GetColour(name).Colour : Colour{1, 1, 1, 1};
}

}  // namespace

void CatNameComponent::Describe(Type<CatNameComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("text", &CatNameComponent::m_text)
        .Optional("smartText", &CatNameComponent::m_smartText)
        .Optional("appendSexIcon", &CatNameComponent::m_appendSexIcon)
        .Optional("appendSexIconBeforeName", &CatNameComponent::m_appendSexIconBeforeName)
        .Optional("useSexIconBacking", &CatNameComponent::m_useSexIconBacking);
}

std::string CatNameComponent::SexIcon(CatSex sex, bool withBacking) {
    const bool male = sex == CatSex::Male;
    if (withBacking) return male ? "<img=SEX_ICON_MALE_CIRCLE/>" : "<img=SEX_ICON_FEMALE_CIRCLE/>";
    return male ? "<img=SEX_ICON_MALE/>" : "<img=SEX_ICON_FEMALE/>";
}

// The icon is an inline image tag in the string itself, so the widget must understand such tags. A
// male cat called Tom gives "Tom <img=SEX_ICON_MALE/>", or the tag first when `iconBeforeName` is
// set.
std::string CatNameComponent::NameWithIcon(const CatData& cat, bool iconBeforeName, bool withBacking) {
    const std::string icon = SexIcon(cat.CatSex(), withBacking);
    return iconBeforeName ? icon + " " + cat.Name() : cat.Name() + " " + icon;
}

// A null cat is a valid input here: once `CanShow` lets it through, it gets the translated
// placeholder name without an icon.
void CatNameComponent::Show(const CatPtr& cat) {
    if (!CanShow(cat)) return;
    std::string name;
    if (!cat) {
        name = LocalisationManager::Instance()->Translate("core.unknown_cat_name");
    } else if (m_appendSexIcon) {
        name = NameWithIcon(*cat, m_appendSexIconBeforeName, m_useSexIconBacking);
    } else {
        name = cat->Name();
    }
    if (m_text) m_text->SetText(name);
    // The name may be moved only here, at its last use; the plain text above still needs it.
    if (m_smartText) m_smartText->SetText(std::move(name));
}

void CatSexComponent::Describe(Type<CatSexComponent>& type) {
    type.Optional("maleImage", &CatSexComponent::m_maleImage)
        .Optional("femaleImage", &CatSexComponent::m_femaleImage)
        .Optional("imageComponent", &CatSexComponent::m_imageComponent)
        .Optional("text", &CatSexComponent::m_text)
        .Optional("tintImage", &CatSexComponent::m_tintImage);
}

// A null cat is treated like one of sex `None`: the sprite is cleared and the tint goes back to
// white. The label has no key for that case, so its text stays as it was.
void CatSexComponent::Show(const CatPtr& cat) {
    const CatSex sex = cat ? cat->CatSex() : CatSex::None;
    if (m_imageComponent) {
        m_imageComponent->SetSprite(sex == CatSex::Male     ? m_maleImage
                                    : sex == CatSex::Female ? m_femaleImage
                                                            : nullptr);
    }
    if (m_text && sex != CatSex::None) m_text->SetKey(sex == CatSex::Male ? "cat.male" : "cat.female");
    if (m_tintImage) {
        m_tintImage->SetColour(sex == CatSex::Male     ? NamedColour("SexComponentMale")
                               : sex == CatSex::Female ? NamedColour("SexComponentFemale")
                                                       : Colour{1, 1, 1, 1});
    }
}

void CatSexStringComponent::Describe(Type<CatSexStringComponent>& type) {
    type.Optional("femaleKey", &CatSexStringComponent::m_femaleKey)
        .Names("text key")
        .Optional("maleKey", &CatSexStringComponent::m_maleKey)
        .Names("text key")
        .Optional("text", &CatSexStringComponent::m_text);
}

// A layout that binds no text gets the one on the same object. If there is none either, `Show`
// does nothing.
void CatSexStringComponent::OnCreate() {
    if (!m_text) m_text = GetComponent<Ombrel::UI::LocaliseTextBase>();
}

// The male key doubles as the default, so a null cat shows it too.
void CatSexStringComponent::Show(const CatPtr& cat) {
    if (!m_text) return;
    m_text->SetKey(cat && cat->CatSex() == CatSex::Female ? m_femaleKey : m_maleKey);
}

void SimpleCatLevelComponent::Describe(Type<SimpleCatLevelComponent>& type) {
    type.Required("text", &SimpleCatLevelComponent::m_text);
}

// A null cat leaves the earlier level in place.
void SimpleCatLevelComponent::Show(const CatPtr& cat) {
    if (cat) m_text->SetText(std::to_string(cat->Level()));
}

void CatRatingComponent::Describe(Type<CatRatingComponent>& type) {
    type.Base<RestrictedCatSexComponent>().Required("stars", &CatRatingComponent::m_stars);
}

// Only the overload that takes a cat asks `CanShow`; calling the one with a number sets the stars
// unconditionally.
void CatRatingComponent::Show(const CatPtr& cat) {
    if (cat && CanShow(cat)) Show(cat->Rating());
}

// Stars count from 0, so a rating of 3 lights stars 0, 1 and 2 and switches the rest off. A rating
// of 0 lights none, and one above the number of stars lights them all.
void CatRatingComponent::Show(int rating) {
    for (int star = 0; star < static_cast<int>(m_stars.size()); ++star) {
        if (m_stars[star]) m_stars[star]->SetActive(star <= rating - 1);
    }
}

void CatGeneComponent::Describe(Type<CatGeneComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("geneType", &CatGeneComponent::m_geneType)
        .Required("text", &CatGeneComponent::m_text)
        .Optional("hidden", &CatGeneComponent::m_hidden)
        .Optional("addGeneTypePostFix", &CatGeneComponent::m_addGeneTypePostFix)
        .Optional("newBadge", &CatGeneComponent::m_newBadge)
        .Optional("showNewBadge", &CatGeneComponent::m_showNewBadge)
        .Optional("playNewAnimationOnInit", &CatGeneComponent::m_playNewAnimationOnInit);
}

// Locked hidden genes get the "unknown" key before any lookup, so the key does not give the gene
// away. Otherwise the gene's ID is used: 42 gives "gene.name_42", and a missing gene gives
// "gene.name_-1".
std::string CatGeneComponent::GeneKey(const CatData& cat, GeneType type, bool hidden) {
    if (hidden && !cat.Genes().HasUnlockedHiddenGenes) return "items.type_unknown_cosmetic";
    const GenePtr gene = cat.Genes().GetGeneDataOfType(type, hidden);
    return Format("gene.name_{0}", gene ? gene->ID : -1);
}

void CatGeneComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    m_gene = cat->Genes().GetGeneDataOfType(m_geneType, m_hidden);
    const std::string geneKey = GeneKey(*cat, m_geneType, m_hidden);
    if (m_addGeneTypePostFix) {
        // Here the outer key names the kind of gene and takes the gene's own name as its
        // parameter. That name is translated on the spot and passed on as finished text, not as a
        // key.
        m_text->SetText(LocalisedValue(Format("gene.{0}_name", GeneTypeName(m_geneType)),
                                       LocalisationManager::Instance()->Translate(geneKey)));
    } else {
        m_text->SetText(LocalisedValue(geneKey));
    }
    if (m_newBadge) {
        // Hidden genes never count as new here. The check on `m_gene` must come before its ID is
        // read, since the cat may have no gene of this type.
        const bool isNew = !m_hidden && m_showNewBadge && m_gene && GeneNews::IsNewGene(m_gene->ID);
        m_newBadge->SetActive(isNew);
        const auto badge = m_newBadge->GetComponent<NewGeneBadge>();
        // The badge is switched on above before its animation starts, and a gene that isn't new
        // plays none.
        if (badge && isNew && m_playNewAnimationOnInit) badge->PlayNewAnimation();
    }
}

void CatGeneRarityComponent::Describe(Type<CatGeneRarityComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("geneText", &CatGeneRarityComponent::m_geneText)
        .Optional("geneType", &CatGeneRarityComponent::m_geneType)
        .Optional("rarityIcons", &CatGeneRarityComponent::m_rarityIcons)
        .Optional("hidden", &CatGeneRarityComponent::m_hidden)
        .Optional("hiddenCallout", &CatGeneRarityComponent::m_hiddenCallout);
}

// Follows the gene to its balancing row and from there to its rarity row. Any missing step ends in
// rarity 0, which lights no icons and uses the key ending in "_rarity_00".
void CatGeneRarityComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    const bool unknown = m_hidden && !cat->Genes().HasUnlockedHiddenGenes;
    if (m_hiddenCallout) m_hiddenCallout->SetActive(unknown);
    // Leaves before the rarity is looked up, so hidden genes that are still locked show the
    // callout and no icons. The gene text is not changed on this path.
    if (unknown) return SetAllActive(m_rarityIcons, false);

    const GenePtr gene = cat->Genes().GetGeneDataOfType(m_geneType, m_hidden);
    const auto row = gene ? BalancingData::InUse().Get<GeneBalancingData>().GetByID(gene->ID) : nullptr;
    const auto rarity = row ? BalancingData::InUse().Get<GeneRarityBalancingData>().GetByID(row->Rarity) : nullptr;
    const int rarityID = rarity ? rarity->ID : 0;
    if (m_geneText) {
        // The number is padded to two digits to match the keys, so rarity 3 gives a key that ends
        // in "_rarity_03".
        m_geneText->SetKey(Format("breeding.{0}_rarity_{1}", GeneTypeName(m_geneType), fmt::format("{:02}", rarityID)));
    }
    // Icon indices start at 0: rarity 3 lights icons 0, 1 and 2.
    for (int icon = 0; icon < static_cast<int>(m_rarityIcons.size()); ++icon) {
        if (m_rarityIcons[icon]) m_rarityIcons[icon]->SetActive(icon < rarityID);
    }
}

void CatGenesColourComponent::Describe(Type<CatGenesColourComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("colourType", &CatGenesColourComponent::m_colourType)
        .Optional("colourText", &CatGenesColourComponent::m_colourText)
        .Optional("colourImage", &CatGenesColourComponent::m_colourImage)
        .Optional("hidden", &CatGenesColourComponent::m_hidden);
}

void CatGenesColourComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    m_cat = cat;
    const CatGenes& genes = cat->Genes();
    // Points at an entry inside the cat's genes, which avoids copying it. Null means that no case
    // below matched, which is different from an entry that is itself empty.
    const CatGenes::ColourEntry* colour = nullptr;
    switch (m_colourType) {
        case ColourTypes::Primary: colour = m_hidden ? &genes.HiddenPrimaryColour : &genes.PrimaryColour; break;
        case ColourTypes::Secondary: colour = m_hidden ? &genes.HiddenSecondaryColour : &genes.SecondaryColour; break;
        case ColourTypes::Eye: colour = m_hidden ? &genes.HiddenEyeColour : &genes.EyeColour; break;
    }
    // Reached when the layout supplies a number outside the enum. The problem is logged, and the
    // visible primary colour stands in, even for a hidden slot.
    if (!colour) {
        Log::Error(LogID::UI,
                   m_hidden ? "Hidden Colour type {0} not found in database" : "Colour type {0} not found in database",
                   EnumValue(m_colourType));
        colour = &genes.PrimaryColour;
    }
    // The cat may have no colour in this slot; text and image then keep their earlier state.
    if (!*colour) return;
    if (m_colourText) {
        // Eye colours are named through the gene keys and the other two through the colour keys:
        // ID 7 gives "gene.name_7" for eyes and "breeding.colour_name_7" for a primary or
        // secondary colour.
        m_colourText->SetKey(Format(m_colourType == ColourTypes::Eye ? "gene.name_{0}" : "breeding.colour_name_{0}",
                                    (*colour)->ColourID));
    }
    if (m_colourImage) m_colourImage->SetColour((*colour)->UIColour);
}

void CatPersonalityImageComponent::Describe(Type<CatPersonalityImageComponent>& type) {
    type.Required("personalityImage", &CatPersonalityImageComponent::m_personalityImage);
}

// Keeps the current image if there is no cat, no personality gene or no personality manager yet.
void CatPersonalityImageComponent::Show(const CatPtr& cat) {
    const GenePtr personality = cat ? cat->Genes().Personality : nullptr;
    const auto manager = CatPersonalityManager::Instance();
    if (!personality || !manager) return;
    m_personalityImage->LoadSprite(manager->GetPersonalitySprite(personality->ID));
}

void CatScoreComponent::Describe(Type<CatScoreComponent>& type) {
    type.Required("text", &CatScoreComponent::m_text);
}

// Written as fixed text, not through a translation key, so it reads "Gene Score = 120" in every
// language.
void CatScoreComponent::Show(const CatPtr& cat) {
    if (cat) m_text->SetText(Format("Gene Score = {0}", cat->Genes().GetGeneScore()));
}

void CatAvailabilityComponent::Describe(Type<CatAvailabilityComponent>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("toShowWhenAvailable", &CatAvailabilityComponent::m_toShowWhenAvailable)
        .Optional("toShowWhenUnavailable", &CatAvailabilityComponent::m_toShowWhenUnavailable)
        .Optional("buttonsInteractableWhenAvailable", &CatAvailabilityComponent::m_buttonsInteractableWhenAvailable)
        .Optional("busyText", &CatAvailabilityComponent::m_busyText)
        .Optional("dontCareAboutBreeding", &CatAvailabilityComponent::m_dontCareAboutBreeding);
}

// A cat is available when it is free to act and not breeding. With `m_dontCareAboutBreeding` set,
// the cat counts as available without either question being asked.
void CatAvailabilityComponent::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    const bool breeding = !m_dontCareAboutBreeding && cat->IsBreeding();
    // Only breeding sets this text; a cat that is busy for another reason leaves it unchanged.
    if (breeding && m_busyText) m_busyText->SetKey("core.error_currently_nursing");
    const bool available = m_dontCareAboutBreeding || (cat->FreeToPerformAction() && !breeding);
    // The two lists always get opposite states, so an object bound in both would end up following
    // the second call.
    SetAllActive(m_toShowWhenAvailable, available);
    SetAllActive(m_toShowWhenUnavailable, !available);
    for (const auto& button : m_buttonsInteractableWhenAvailable) {
        if (button) button->SetInteractable(available);
    }
}

void CatGuestTimeUI::Describe(Type<CatGuestTimeUI>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Required("timerText", &CatGuestTimeUI::m_timerText)
        .Optional("showMessage", &CatGuestTimeUI::m_showMessage);
}

// Lets a null cat through so that the timer can be emptied: the guest data becomes null, which
// stops `OnUpdate` at its first line, and the text is disabled.
void CatGuestTimeUI::Show(const CatPtr& cat) {
    if (!CanShow(cat)) return;
    m_cat = cat;
    m_guestCatData = cat ? cat->GuestData() : nullptr;
    // No running countdown has the value -1, so the next update writes the text for the new cat
    // even if the seconds happen to equal those of the last one.
    m_remainingSeconds = -1;
    m_timerText->SetEnabled(cat && cat->IsVisitorCat());
}

// Resetting the stored seconds makes the next update write the text again in the new language,
// without waiting for the countdown to move.
void CatGuestTimeUI::OnCreate() {
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, [this] { m_remainingSeconds = -1; });
}

// Compares whole seconds with the last value shown, so the strings are rebuilt only when the
// second changes and not on each update.
void CatGuestTimeUI::OnUpdate() {
    if (!m_guestCatData) return;
    const auto& leaveTime = m_guestCatData->GuestCatLeaveTime();
    // Without a leave time there is nothing to count down, so the whole object is switched off,
    // not just its text.
    if (!leaveTime) return Object().SetActive(false);
    const int64_t remaining = leaveTime->RemainingSeconds();
    if (remaining == m_remainingSeconds) return;
    m_remainingSeconds = remaining;

    const auto& localisation = *LocalisationManager::Instance();
    // From 60 down to 1 the countdown is shown; at 0 or below the leaving message takes its place.
    if (remaining < 1) return m_timerText->SetText(localisation.Translate("breeding.visitor_leaving_message"));
    const std::string countdown = Utils::GetTimeString(static_cast<double>(remaining), true, false);
    // Both forms put the timer icon directly before the time; `m_showMessage` adds the translated
    // "available for" text in front.
    m_timerText->SetText(
        m_showMessage ? Format("{0} <img=TIMER_ICON/>{1}", localisation.Translate("breeding.available_for"), countdown)
                      : Format("<img=TIMER_ICON/>{0}", countdown));
}

void CatGuestCalloutUI::Describe(Type<CatGuestCalloutUI>& type) {
    type.Base<RestrictedCatSexComponent>().Required("gameObject", &CatGuestCalloutUI::m_gameObject);
}

// Switches the callout on for visitors and off for the player's other cats. A null or refused cat
// leaves it as it is.
void CatGuestCalloutUI::Show(const CatPtr& cat) {
    if (cat && CanShow(cat)) m_gameObject->SetActive(cat->IsVisitorCat());
}
