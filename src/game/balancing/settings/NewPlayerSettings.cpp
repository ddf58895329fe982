/*
 * Binds the values for a new player's start to their settings keys, and answers questions about
 * them. Loading fills plain fields; lists stay in their packed text form. The getters for
 * furniture and kitten choices unpack that text on each call, so there is no second copy to
 * refresh after a load. The default genes are looked up by gene type from the same loaded fields.
 */
#include "game/balancing/settings/NewPlayerSettings.h"

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "game/balancing/table/CellValues.h"

#include <stdexcept>

namespace Balancing {

// The female and male cats use the same ten key endings, so a change to one block usually needs
// its twin in the other. Most numbers are -1 until the first load, which tells an unloaded set
// from one that fell back to the values here. The starting items are kept as packed text and not
// unpacked in this class.
void StartingValueSettings::Describe(Columns& columns) {
    columns.Number("starting_wallet_coins", StartingCoins, 250)
        .Number("starting_wallet_cat_xp", StartingCatXP, 0)
        .Number("starting_wallet_breeding_currency", StartingBreedingCurrency, 0)
        .Number("starting_wallet_gems", StartingGems, 0)
        .AnyText("starting_social_profile_name", StartingSocialProfileName, "Velmora")
        .Number("starting_social_profile_icon_index", StartingSocialProfileIconIndex, 0)
        .AnyText("starting_female_cat_name", StartingFemaleCatName, "Bella")
        .Number("starting_female_pattern_id", StartingFemalePatternID, 1)
        .Number("starting_female_primary_colour_id", StartingFemalePrimaryColourID, 1)
        .Number("starting_female_secondary_colour_id", StartingFemaleSecondaryColourID, 101)
        .Number("starting_female_body_id", StartingFemaleBodyID, 201)
        .Number("starting_female_eye_id", StartingFemaleEyeID, 101)
        .Number("starting_female_personality_id", StartingFemalePersonalityID, 501)
        .AnyText("starting_female_tag_quality_distribution", StartingFemaleTagQualityDistribution, "even")
        .AnyText("starting_female_active_skill", StartingFemaleActiveSkill, "boosts_modest")
        .AnyText("starting_female_passive_skill", StartingFemalePassiveSkill, "dualtone_boost")
        .AnyText("starting_male_cat_name", StartingMaleCatName, "Hugo")
        .Number("starting_male_pattern_id", StartingMalePatternID, 2)
        .Number("starting_male_primary_colour_id", StartingMalePrimaryColourID, 2)
        .Number("starting_male_secondary_colour_id", StartingMaleSecondaryColourID, 202)
        .Number("starting_male_body_id", StartingMaleBodyID, 201)
        .Number("starting_male_eye_id", StartingMaleEyeID, 101)
        .Number("starting_male_personality_id", StartingMalePersonalityID, 502)
        .AnyText("starting_male_tag_quality_distribution", StartingMaleTagQualityDistribution, "even")
        .AnyText("starting_male_active_skill", StartingMaleActiveSkill, "boosts_conventional")
        .AnyText("starting_male_passive_skill", StartingMalePassiveSkill, "tuxedo_boost")
        .Number("starting_room_id", StartingRoomID, 1)
        .AnyText("starting_items", StartingItems)
        .Number("starting_rehome_level", StartingRehomeLevel, 5);
}

// The first breed is described down to its gene ids, the second by its sex alone. The last two
// keys hold packed lists and name no fallback; `GetStartingFurniture` and `GetKittenPickerOptions`
// unpack them.
void NUFSettings::Describe(Columns& columns) {
    columns.AnyText("first_breed_name", FirstBreedName, "Tiger")
        .AnyText("first_breed_sex", FirstBreedSex, "female")
        .Number("first_breed_pattern_id", FirstBreedPatternID, 5)
        .Number("first_breed_primary_colour_id", FirstBreedPrimaryColourID, 3)
        .Number("first_breed_secondary_colour_id", FirstBreedSecondaryColourID, 106)
        .Number("first_breed_body_id", FirstBreedBodyID, 201)
        .Number("first_breed_personality_id", FirstBreedPersonalityID, 501)
        .Number("first_breed_eye_id", FirstBreedEyeID, 101)
        .AnyText("second_breed_sex", SecondBreedSex, "male")
        .Number("trigger_rate_game_total_breeds", TriggerRateGameTotalBreeds, 2)
        .AnyText("first_visitor_custom_cat_id", FirstVisitorCustomCatID, "FireDChocStripeShortH_LG")
        .Number("trigger_enable_notifications_location_id", TriggerEnableNotificationsLocationID, 3)
        .Number("trigger_enable_notifications_breed_num", TriggerEnableNotificationsBreedNumber, 2)
        .AnyText("starting_furniture", StartingFurnitureOptions)
        .AnyText("kitten_picker_options", KittenPickerOptions);
}

std::vector<int> NUFSettings::GetStartingFurniture() const {
    // The id reader takes a pointer to a JSON cell, so the text is wrapped in a local that lives
    // through the call. A text of "12-15" stands for the ids 12 and 15.
    const Json options(StartingFurnitureOptions);
    return CellValues::IDs(&options);
}

std::vector<std::string> NUFSettings::GetKittenPickerOptions() const {
    // Skipping empty pieces means that "a::b:" gives just "a" and "b", and that an empty text
    // gives an empty list instead of one blank id.
    return Strings::Split(KittenPickerOptions, ':', Strings::EmptyPieces::Skip);
}

// Adds up quantities, not distinct items: with 3 of item 12 and 1 of item 15, the list "12-15"
// gives 4. With no starting furniture the result is 0 and `quantityOf` is not called; otherwise it
// must hold a callable, or std::bad_function_call is thrown.
int NUFSettings::GetBuiltNufPropCount(const std::function<int(int)>& quantityOf) const {
    int count = 0;
    for (const int itemID : GetStartingFurniture()) {
        count += quantityOf(itemID);
    }
    return count;
}

// The keys number the colours: "default_gene_colour1" is the primary and "default_gene_colour2"
// the secondary one. Swapping them would compile, yet give `GetDefaultGeneFromType` the wrong
// gene.
void DefaultGeneSettings::Describe(Columns& columns) {
    columns.Number("default_gene_pattern", DefaultGeneIDPattern, 1)
        .Number("default_gene_eyes", DefaultGeneIDEyes, 101)
        .Number("default_gene_body", DefaultGeneIDBody, 201)
        .Number("default_gene_colour1", DefaultGeneIDPrimaryColoury, 305)
        .Number("default_gene_colour2", DefaultGeneIDSecondaryColour, 406)
        .Number("default_gene_personality", DefaultGeneIDPersonality, 501);
}

// The switch has no default label, so a compiler can warn when a new gene type has no case. Before
// the first load the result is -1.
int DefaultGeneSettings::GetDefaultGeneFromType(GeneType type) const {
    switch (type) {
        case GeneType::Pattern: return DefaultGeneIDPattern;
        case GeneType::Eyes: return DefaultGeneIDEyes;
        case GeneType::Body: return DefaultGeneIDBody;
        case GeneType::PrimaryColour: return DefaultGeneIDPrimaryColoury;
        case GeneType::SecondaryColour: return DefaultGeneIDSecondaryColour;
        case GeneType::Personality: return DefaultGeneIDPersonality;
    }
    // Reached by an integer cast to a gene type that has no case, and by a new enumerator until it
    // gets one.
    throw std::out_of_range("type");
}

}  // namespace Balancing
