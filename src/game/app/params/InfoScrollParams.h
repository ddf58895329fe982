#pragma once

#include "lib/ui/flow/ViewEnterParams.h"

/// Which help the scrolling help text shows.
enum class InfoHelpType { Default, RatingLevel, VisibleGenes, HiddenGenes };

/// What the "GoToInfoScrollPopup" trigger takes, from the help buttons of tooltips.
struct InfoScrollParams : ViewEnterParams {
    explicit InfoScrollParams(InfoHelpType helpType) : HelpType(helpType) {}

    InfoHelpType HelpType;
};
