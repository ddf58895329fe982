#pragma once

#include "game/app/LogID.h"

/// Passes on the result of a lookup that should not have missed, logging `message` with the key when it did.
template <class RowPtr>
RowPtr LoggingMiss(RowPtr row, std::string_view message, const auto&... key) {
    if (!row) {
        Log::Error(LogID::BALANCING, message, key...);
    }
    return row;
}
