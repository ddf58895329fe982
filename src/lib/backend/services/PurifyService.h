#pragma once

#include "lib/backend/core/OnlineService.h"

namespace Ombrel::Solvane::Services {

/// The name filter. It is in no service list: whoever needs it first adds it to the manager.
class PurifyService : public OnlineService {
public:
    std::string_view ServiceURLName() const override { return "purify"; }
    std::string_view ServiceVersionString() const override { return "v1"; }

    /// The text with its unwanted words masked by "*". A failed request gives the text as it was, so that an outage
    /// never stops a player from choosing a name; a reply without an answer gives none.
    Task<std::optional<std::string>> PurifyString(std::string str);
};

}  // namespace Ombrel::Solvane::Services
