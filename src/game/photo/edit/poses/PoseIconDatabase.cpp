#include "game/photo/edit/poses/PoseIconDatabase.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/Sprite.h"

namespace {

/// Indexes 0 to 7 are the plain idles and 8 to 15 the same with the personality's flourish.
constexpr const char* PoseIDs[] = {"sit",      "loaf",     "sprawled", "lyingonback",
                                   "sleeping", "cleaning", "standing", "lyingonside"};
constexpr int FurnitureCustomAnimations = 1000;

}  // namespace

VELMORA_TYPE(PoseIconDatabase)

void PoseIconDatabase::PoseIconData::Describe(Type<PoseIconData>& type) {
    type.Required("id", &PoseIconData::PoseID).Optional("icon", &PoseIconData::PoseIcon);
}

void PoseIconDatabase::Describe(Type<PoseIconDatabase>& type) {
    type.Optional("poses", &PoseIconDatabase::m_data).Required("defaultSprite", &PoseIconDatabase::m_defaultSprite);
}

std::string PoseIconDatabase::GetIDForAnim(int anim) {
    if (anim == -1 || anim == FurnitureCustomAnimations) return "invalid";
    if (anim >= 0 && anim < 16) return PoseIDs[anim % 8];
    return "unknown";
}

std::string PoseIconDatabase::TextKeyForAnim(int anim) {
    // A place may offer a pose and its flourish side by side; they share an id and an icon but not a name.
    if (anim >= 8 && anim < 16) return Format("cat.anim.{0}_flourish", GetIDForAnim(anim));
    return Format("cat.anim.{0}", GetIDForAnim(anim));
}

std::shared_ptr<Sprite> PoseIconDatabase::GetSprite(int anim) {
    return GetSprite(GetIDForAnim(anim));
}

std::shared_ptr<Sprite> PoseIconDatabase::GetSprite(const std::string& id) {
    if (!m_byID) {
        m_byID.emplace();
        for (const PoseIconData& pose : m_data) m_byID->emplace(pose.PoseID, pose.PoseIcon);
    }
    const auto found = m_byID->find(id);
    return found != m_byID->end() && found->second ? found->second : m_defaultSprite;
}
