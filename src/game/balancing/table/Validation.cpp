#include "game/balancing/table/Validation.h"

#include "game/app/LogID.h"

void RowCheck::Report(fmt::string_view message, fmt::format_args args) const {
    Log::Error(LogID::BALANCING, "{0}{1}{2}", m_head, m_head.empty() ? "" : " ", fmt::vformat(message, args));
}

void RowCheck::LogBreach(const std::string& breach) {
    Log::Error(LogID::BALANCING, "{0}", breach);
}

std::string Validation::Versions() const {
    return m_clientVersion.ToString() + " " + m_abVersion;
}
