#pragma once

#include "game/balancing/GeneType.h"
#include "game/balancing/settings/ABalancingSettingsCategory.h"

namespace Balancing {

/// What the server gives a new player.
struct StartingValueSettings : ABalancingSettingsCategory {
    int StartingCoins = -1;
    int StartingCatXP = -1;
    int StartingBreedingCurrency = -1;
    int StartingGems = -1;
    std::string StartingSocialProfileName;
    int StartingSocialProfileIconIndex = -1;
    std::string StartingFemaleCatName;
    int StartingFemalePatternID = -1;
    int StartingFemalePrimaryColourID = -1;
    int StartingFemaleSecondaryColourID = -1;
    int StartingFemaleBodyID = -1;
    int StartingFemaleEyeID = -1;
    int StartingFemalePersonalityID = -1;
    std::string StartingFemaleTagQualityDistribution = "even";
    std::string StartingFemaleActiveSkill = "boosts_modest";
    std::string StartingFemalePassiveSkill = "dualtone_boost";
    std::string StartingMaleCatName;
    int StartingMalePatternID = -1;
    int StartingMalePrimaryColourID = -1;
    int StartingMaleSecondaryColourID = -1;
    int StartingMaleBodyID = -1;
    int StartingMaleEyeID = -1;
    int StartingMalePersonalityID = -1;
    std::string StartingMaleTagQualityDistribution = "even";
    std::string StartingMaleActiveSkill = "boosts_conventional";
    std::string StartingMalePassiveSkill = "tuxedo_boost";
    int StartingRoomID = 0;
    /// A packed item list.
    std::string StartingItems;
    /// The player level from which the first male cat may be rehomed.
    int StartingRehomeLevel = 5;

private:
    void Describe(Columns& columns) override;
};

/// The script of the new-user flow: the first breeds, the first visitor and the first choices.
struct NUFSettings : ABalancingSettingsCategory {
    std::vector<int> GetStartingFurniture() const;
    std::vector<std::string> GetKittenPickerOptions() const;
    /// How many pieces of the starting furniture the player owns, given how to ask for an item's quantity.
    int GetBuiltNufPropCount(const std::function<int(int itemID)>& quantityOf) const;

    std::string FirstBreedName;
    std::string FirstBreedSex;
    int FirstBreedPatternID = -1;
    int FirstBreedPrimaryColourID = -1;
    int FirstBreedSecondaryColourID = -1;
    int FirstBreedBodyID = -1;
    int FirstBreedPersonalityID = -1;
    int FirstBreedEyeID = -1;
    std::string SecondBreedSex;
    int TriggerRateGameTotalBreeds = -1;
    std::string FirstVisitorCustomCatID;
    int TriggerEnableNotificationsLocationID = -1;
    int TriggerEnableNotificationsBreedNumber = 2;
    /// Item ids joined by "-".
    std::string StartingFurnitureOptions;
    /// Predefined cat ids joined by ":".
    std::string KittenPickerOptions;

private:
    void Describe(Columns& columns) override;
};

/// The genes shown for a cat that lacks one.
struct DefaultGeneSettings : ABalancingSettingsCategory {
    /// Throws std::out_of_range for a value that is no gene type.
    int GetDefaultGeneFromType(GeneType type) const;

    int DefaultGeneIDPattern = -1;
    int DefaultGeneIDEyes = -1;
    int DefaultGeneIDBody = -1;
    int DefaultGeneIDPrimaryColoury = -1;
    int DefaultGeneIDSecondaryColour = -1;
    int DefaultGeneIDPersonality = -1;

private:
    void Describe(Columns& columns) override;
};

}  // namespace Balancing
