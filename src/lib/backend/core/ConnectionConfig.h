#pragma once

#include <string>

#include "engine/assets/Assets.h"

namespace Ombrel::Solvane {

/// Where a server is and what signs requests to it. It is given to the `ConfigManager` at start-up rather than
/// authored, so that no key is part of the build.
class ConnectionConfig : public Asset {
public:
    std::string ServerURL;
    std::string AppKey;
    /// The two halves from which the signing key is mixed.
    std::string AppSecretBytes;
    std::string ControlBytes;
};

}  // namespace Ombrel::Solvane
