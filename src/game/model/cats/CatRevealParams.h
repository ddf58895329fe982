#pragma once

#include <memory>
#include <string>

#include "lib/ui/flow/ViewEnterParams.h"

class CatData;
using CatPtr = std::shared_ptr<const CatData>;

/// What "GoToCatReveal" takes, and the only channel back to whoever opened the reveal: the opener waits for its flags,
/// and reads the chosen name.
struct CatRevealScreenParams : ViewEnterParams {
    /// Looks the cat up among the player's.
    CatRevealScreenParams(int catRevealedID, int motherCatID, int fatherCatID, bool isKitten);
    /// Takes the parents from the record.
    CatRevealScreenParams(CatPtr cat, bool isKitten);

    int CatRevealedID = -1;
    int MotherCatID = -1;
    int FatherCatID = -1;
    bool IsKitten = false;
    /// Written by the screen when the player confirms.
    std::string SelectedName;
    /// The player pressed continue.
    bool RevealFlowFinished = false;
    /// The server has taken the kitten.
    bool CatCollectionFinished = false;
    /// Openers wait for this before they go on.
    bool ReadyToExitScreen = false;
    CatPtr CatData;
    bool ShowNewGeneFlow = true;
};
