/*
 * Holds only the type macro for the composite, whose behaviour is inherited.
 */
#include "game/model/VOSKUserComposite.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(VOSKUserComposite)
