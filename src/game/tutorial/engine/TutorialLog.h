#pragma once

#include "lib/core/logging/Log.h"

namespace Ombrel::Tutorial::TutorialLog {

/// The tutorial engine's own category.
inline constexpr LogCategory TUTORIAL{"Utils"};

}  // namespace Ombrel::Tutorial::TutorialLog
