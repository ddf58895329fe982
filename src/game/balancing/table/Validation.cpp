#include "game/balancing/table/Validation.h"

#include "game/app/LogID.h"

void ValidationLog::Breach(const std::string& breach) {
    Log::Error(LogID::BALANCING, "{0}", breach);
}
