#pragma once

#include <vector>

#include "engine/assets/Assets.h"

namespace VOSK::BlendShape {

/// Which blend shapes stand for each variant of a cat's form, and for each animated weight on each variant.
struct CatBlendShapeRetargetDatabase : Asset {
    struct BreedData {
        static void Describe(Type<BreedData>& type);

        /// -1 for a renderer beyond the list.
        int IndexOn(size_t renderer) const {
            return renderer < LODBlendShapeIndex.size() ? LODBlendShapeIndex[renderer] : -1;
        }

        std::string BreedName;
        /// The shape's index on each renderer's mesh; -1 for none.
        std::vector<int> LODBlendShapeIndex;
    };

    struct ShapeGroup {
        static void Describe(Type<ShapeGroup>& type);

        std::string ShapeGroupName;
        std::vector<BreedData> Breeds;
    };

    struct RetargetData {
        static void Describe(Type<RetargetData>& type);

        std::string RetargetName;
        int ShapeGroupIndex = -1;
        /// In the order of that group's breeds.
        std::vector<BreedData> Breeds;
    };

    static void Describe(Type<CatBlendShapeRetargetDatabase>& type);

    std::vector<ShapeGroup> ShapeGroups;
    std::vector<RetargetData> RetargetDataList;
};

}  // namespace VOSK::BlendShape
