#pragma once

#include <string>

namespace Ombrel::Solvane {

/// The "Accept-Language" text of the language in force. Empty until the localisation manager exists.
std::string LanguageAcceptHeader();

}  // namespace Ombrel::Solvane
