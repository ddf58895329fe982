#pragma once

#include "engine/scene/Component.h"

/// Lets a virtual camera follow or look at several things at once: when one does, this object is first moved to their
/// weighted centre. The members must not be under it.
class TargetGroup : public Component {
public:
    struct Member {
        static void Describe(Type<Member>& type);

        Handle<SceneObject> target;
        float weight = 1;
    };

    static void Describe(Type<TargetGroup>& type);

    std::vector<Member>& Members() { return m_members; }
    /// The object's own position when no member counts.
    Vec3 Centre() const;
    void MoveToCentre() { Object().SetPosition(Centre()); }

private:
    std::vector<Member> m_members;
};
