/*
 * Reads a visitor's stay from a guest message, with a default for each value that the message
 * lacks, and looks up its predefined cat in the balancing tables.
 */
#include "game/model/cats/GuestCatData.h"

#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/CustomCatTables.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;

int GuestCatData::GetId(const Json& guest) {
    return ValueOr(guest, "cat_id", -1);
}

void GuestCatData::Load(const Json& guest) {
    m_id = GetId(guest);
    m_guestCatID = ValueOr(guest, "cat_guest_id", "");
    m_usePC = ValueOr(guest, "use_pc", false);
    m_pcOverride = ValueOr(guest, "pc_override", 0);
    m_special = ValueOr(guest, "special", false);
    // The explicit `int64_t` matters: from -1 alone the type would be deduced as `int`, too narrow
    // for large times.
    m_guestCatLeaveTimeModel =
        TimeModel::CreateOrUpdate(ValueOr<int64_t>(guest, "leave_time", -1), m_guestCatLeaveTimeModel);
}

std::shared_ptr<const Balancing::CatCustomData> GuestCatData::CatCustomData() const {
    return BalancingManager::Get<CatCustomBalancingData>().GetData(m_guestCatID);
}
