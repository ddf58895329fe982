#pragma once

#include <string>
#include <string_view>

namespace Server {

/// Replaces every letter of each rude word by `mask`, whatever its case and seeing through digits used as letters.
std::string MaskRudeWords(std::string_view sentence, std::string_view mask);

}  // namespace Server
