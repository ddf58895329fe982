/*
 * Builds the reveal's parameters either from ids or from a cat record.
 */
#include "game/model/cats/CatRevealParams.h"

#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"

CatRevealScreenParams::CatRevealScreenParams(int catRevealedID, int motherCatID, int fatherCatID, bool isKitten)
    : CatRevealedID(catRevealedID),
      MotherCatID(motherCatID),
      FatherCatID(fatherCatID),
      IsKitten(isKitten),
      CatData(VOSKUser::Current() ? VOSKUser::Current()->GetCat(catRevealedID) : nullptr) {}

// The ids are declared before `CatData` and so initialised first; they must read `cat` before it
// is moved from.
CatRevealScreenParams::CatRevealScreenParams(CatPtr cat, bool isKitten)
    : CatRevealedID(cat ? cat->ID() : -1),
      MotherCatID(cat ? cat->MotherID() : -1),
      FatherCatID(cat ? cat->FatherID() : -1),
      IsKitten(isKitten),
      CatData(std::move(cat)) {}
