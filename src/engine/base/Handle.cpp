/*
 * Reports the use of a false handle as a `std::logic_error`, telling a destroyed object from an
 * empty handle.
 */
#include "engine/base/Handle.h"

#include <stdexcept>

void ThrowEmptyHandle(bool destroyed) {
    throw std::logic_error(destroyed ? "A handle was used after its object was destroyed" : "An empty handle was used");
}
