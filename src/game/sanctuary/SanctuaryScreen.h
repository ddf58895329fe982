#pragma once

#include "game/app/views/VOSKUIScreen.h"

/// The home screen, and the only one on which the HUD shows its right-hand column and settings.
// TODO(sanctuary): the screen itself.
class SanctuaryScreen : public VOSKUIScreen {};
