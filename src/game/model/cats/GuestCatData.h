#pragma once

#include "engine/base/Json.h"
#include "game/model/TimeModel.h"

namespace Balancing {
struct CatCustomData;
}

/// A visitor's stay. The visitor itself is the `CatData` with the same id.
class GuestCatData {
public:
    /// The cat's id in a guest message; -1 when it has none.
    static int GetId(const Json& guest);

    void Load(const Json& guest);

    int ID() const { return m_id; }
    /// The predefined cat that the visitor is made from.
    const std::string& GuestCatID() const { return m_guestCatID; }
    /// Null, and logged, when the table lacks it.
    std::shared_ptr<const Balancing::CatCustomData> CatCustomData() const;
    /// Whether breeding with the visitor costs `PCOverride` in premium currency.
    bool UsePC() const { return m_usePC; }
    int PCOverride() const { return m_pcOverride; }
    /// The special guest, who stays for good.
    bool IsSpecial() const { return m_special; }
    /// Null for a visitor who has no time to leave.
    const std::shared_ptr<TimeModel>& GuestCatLeaveTime() const { return m_guestCatLeaveTimeModel; }

private:
    int m_id = -1;
    std::string m_guestCatID;
    bool m_usePC = false;
    int m_pcOverride = 0;
    bool m_special = false;
    std::shared_ptr<TimeModel> m_guestCatLeaveTimeModel;
};
