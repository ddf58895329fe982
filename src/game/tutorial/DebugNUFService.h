#pragma once

#include "game/gameserver/services/AdminServices.h"

namespace VOSK::Online {

/// Skips the new-user flow on the server, to a milestone, and registers the names that the tutorial's texts take from
/// what the server made for the skipped steps.
class VOSKDebugNUFService : public VOSKDebugService {
public:
    enum class DebugNUFMilestones { Step01 = 1, Step02 = 2, Step03 = 3, Step04 = 4, Step05 = 5, CON = 10, ALL = 20 };

    std::string_view ServiceURLName() const override { return "debug_nuf"; }

    /// A milestone's name, or its value in decimal; anything else skips the whole flow.
    static int MilestoneValue(std::string_view skipTo);
    AsyncOperationPtr<> SkipNUF(const std::string& skipTo);

private:
    void OnSkipped(const Request& request) const;

    std::string m_skipTo;
};

}  // namespace VOSK::Online
