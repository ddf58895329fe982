/*
 * Maps the blend shape database's nested records to asset keys: groups and retargets at the top,
 * each with a list of breeds, each breed with its shape indexes.
 */
#include "game/sanctuary/cats/visuals/CatBlendShapeRetargetDatabase.h"

#include "engine/assets/Type.h"

namespace VOSK::BlendShape {

VELMORA_TYPE(CatBlendShapeRetargetDatabase)

void CatBlendShapeRetargetDatabase::BreedData::Describe(Type<BreedData>& type) {
    // Without shapes the list stays empty, and IndexOn then answers -1 for every renderer.
    type.Required("name", &BreedData::BreedName).Optional("shapes", &BreedData::LODBlendShapeIndex);
}

void CatBlendShapeRetargetDatabase::ShapeGroup::Describe(Type<ShapeGroup>& type) {
    type.Required("name", &ShapeGroup::ShapeGroupName).Required("breeds", &ShapeGroup::Breeds);
}

void CatBlendShapeRetargetDatabase::RetargetData::Describe(Type<RetargetData>& type) {
    // A retarget without a group keeps index -1, which
    // CatBlendShapeController::SetBlendShapeWeight skips.
    type.Required("name", &RetargetData::RetargetName)
        .Optional("group", &RetargetData::ShapeGroupIndex)
        .Required("breeds", &RetargetData::Breeds);
}

void CatBlendShapeRetargetDatabase::Describe(Type<CatBlendShapeRetargetDatabase>& type) {
    type.Optional("shapeGroups", &CatBlendShapeRetargetDatabase::ShapeGroups)
        .Optional("retargets", &CatBlendShapeRetargetDatabase::RetargetDataList);
}

}  // namespace VOSK::BlendShape
