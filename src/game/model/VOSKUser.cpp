#include "game/model/VOSKUser.h"

#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;

void VOSKUser::Load(const Json::Object& user) {
    m_socialProfileName = ValueOr(user, "social_profile_name", "Velmora");
    m_socialProfileIconIndex = ValueOr(user, "social_profile_icon_index", 0);
}
