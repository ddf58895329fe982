#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Json.h"

namespace Ombrel::Solvane::Services {

/// Where to download the payload of a message or of a configuration resource, and how to check it.
struct PayloadDescription {
    /// None unless all seven keys are there.
    static std::optional<PayloadDescription> CreateFromDataTree(const Json& dataTree);
    Json ToDataTree() const;
    std::string ToString() const;

    std::string GUID;
    int ID = 0;
    std::string URL;
    std::string Hash;
    std::string Alias;
    std::uint32_t CRC = 0;
    int Version = 0;
};

}  // namespace Ombrel::Solvane::Services
