#pragma once

namespace Ombrel::Localisation {

/// How a text's direction is chosen. `Off` also turns Arabic shaping off.
enum class BidiMode { Off, DetectFromText, LeftToRight, RightToLeft };

}  // namespace Ombrel::Localisation
