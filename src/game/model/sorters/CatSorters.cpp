/*
 * Defines the cat orders as constants and chains simple ones into the photo studio's lists, where
 * a later sorter decides only the ties left by those before it.
 */
#include "game/model/sorters/CatSorters.h"

#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "game/model/cats/CatData.h"

using namespace SortBy;

namespace {

// The requirement is looked up on each call, so it must not change in the middle of a sort.
int TagPower(const CatData& cat) {
    return cat.GetTagPowerForRequirement(IPhotoRequirements::Active().get());
}

}  // namespace

const CatSorter CatDataIDSorter{Ascending<&CatData::ID>};
const CatSorter CatDataLevelSorter{Descending<&CatData::Level>};
const CatSorter CatDataRaritySorter{Descending<&CatData::Rating>};
const CatSorter CatDataRequiredTagsScoreSorter{Descending<TagPower>};

// The id comes last to give cats of equal rarity and level a fixed order.
const CatSorter CatDataPhotoCustomiseRaritySorter{Composite<CatDataRaritySorter, CatDataLevelSorter, CatDataIDSorter>};
const CatSorter CatDataPhotoCustomiseRequiredTagsSorter{
    Composite<CatDataRequiredTagsScoreSorter, CatDataPhotoCustomiseRaritySorter>};
