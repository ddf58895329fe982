/*
 * Resolves where a seat's photo icon goes and keeps its priority flag in the player profile, under
 * a key made from the object and its equipped prop.
 */
#include "game/sanctuary/cats/placement/CatZerodOutSpawnPoint.h"

#include "engine/assets/Type.h"
#include "lib/storage/PlayerProfile.h"

VELMORA_TYPE(CatZerodOutSpawnPoint)

void CatZerodOutSpawnPoint::Describe(Type<CatZerodOutSpawnPoint>& type) {
    type.Base<CatSpawnPoint>().Optional("photoSpotIconPosition", &CatZerodOutSpawnPoint::m_photoSpotIconPosition);
}

Vec3 CatZerodOutSpawnPoint::PhotoSpotIconPosition() const {
    return m_photoSpotIconPosition ? m_photoSpotIconPosition->Position() : Position();
}

bool CatZerodOutSpawnPoint::IsPriority() const {
    return PlayerProfile::GetInt(GetEquippedName()) == 0;
}

void CatZerodOutSpawnPoint::SetIsPriority(bool isPriority) {
    // The flag is stored inverted: true writes 0 and false writes 1.
    PlayerProfile::SetInt(GetEquippedName(), isPriority ? 0 : 1);
}

std::string CatZerodOutSpawnPoint::GetEquippedName() const {
    const auto prop = EquippedPropID();
    // Prop 12 on an object named Sofa gives "Sofa-PropIDEquipped:12".
    return prop ? fmt::format("{0}-PropIDEquipped:{1}", Object().Name(), *prop) : "Null Prop Space";
}
