/*
 * Averages the positions of a group's members by weight.
 */
#include "engine/camera/TargetGroup.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(TargetGroup)

void TargetGroup::Member::Describe(Type<Member>& type) {
    type.Required("target", &Member::target).Optional("weight", &Member::weight);
}

void TargetGroup::Describe(Type<TargetGroup>& type) {
    type.Optional("members", &TargetGroup::m_members);
}

Vec3 TargetGroup::Centre() const {
    // The weights gather in w: x = 0 at weight 1 and x = 4 at weight 3 give 12 / 4 = 3. An empty
    // target adds to neither part.
    Vec4 sum(0);
    for (const auto& [target, weight] : m_members) {
        if (target) sum += Vec4(target->Position(), 1) * weight;
    }
    return sum.w > 0 ? Vec3(sum) / sum.w : Object().Position();
}
