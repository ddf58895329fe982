/*
 * Resolves a track's path and property name to something in the scene, and reads and writes it as
 * four numbers. Find does the lookup by name and settles on a kind, an object and, where needed, a
 * component; Read and Write then switch on that kind. Sample turns a track's keys into the form
 * that Write takes for the same property. Read and Write both test the handles first, so a
 * property whose target no longer exists gives a fixed value and ignores writes.
 */
#include "engine/animation/AnimatedProperty.h"

#include "engine/animation/AnimationClip.h"
#include "engine/render/scene/SkinnedMeshRenderer.h"

namespace {

Handle<SceneObject> FindObject(SceneObject& root, const std::string& path) {
    if (path.empty()) return &root;
    const auto found = root.FindAll(path);
    // When several objects match the path, the first one found is taken.
    return found.empty() ? nullptr : found.front();
}

Vec4 ToNumbers(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

}  // namespace

std::optional<AnimatedProperty> AnimatedProperty::Find(SceneObject& root, const AnimationTrack& track) {
    static const std::map<std::string_view, Kind> ObjectProperties = {{"position", Kind::Position},
                                                                      {"rotation", Kind::Rotation},
                                                                      {"quaternion", Kind::Rotation},
                                                                      {"scale", Kind::Scale},
                                                                      {"active", Kind::Active}};
    AnimatedProperty property;
    property.m_object = FindObject(root, track.path);
    if (!property.m_object) return std::nullopt;

    const std::string_view name = track.property;
    if (const auto known = ObjectProperties.find(name); known != ObjectProperties.end()) {
        // One axis of `rotation` is kept as plain angles: "rotation.z" arrives as name "rotation"
        // with component 2 and becomes EulerAngles, while a whole "rotation" becomes Rotation.
        // `quaternion` stays a Rotation in either case.
        property.m_kind = name == "rotation" && track.component >= 0 ? Kind::EulerAngles : known->second;
        return property;
    }
    const size_t dot = name.find('.');
    // Splits at the first dot, so "CanvasGroup.alpha" gives the class "CanvasGroup" and the member
    // "alpha"; later dots stay in the member. A name that is neither in the table nor dotted finds
    // nothing.
    if (dot == std::string_view::npos || !property.FindMember(name.substr(0, dot), name.substr(dot + 1))) {
        return std::nullopt;
    }
    return property;
}

bool AnimatedProperty::FindMember(std::string_view className, std::string_view member) {
    m_member = member;
    if (className == "blendShape") {
        const auto renderer = m_object->GetComponent<SkinnedMeshRenderer>();
        m_kind = Kind::BlendShape;
        m_component = renderer;
        // Without a mesh there are no shapes to check the name against, so it is accepted. The
        // index is not kept: Read and Write look it up by name each time.
        return renderer && (!renderer->GetMesh() || renderer->BlendShapeIndex(member) >= 0);
    }
    for (const auto& component : m_object->Components()) {
        if (!component->GetType().IsA(className)) continue;
        m_component = component.get();
        m_kind = member == "enabled" ? Kind::Enabled : Kind::Field;
        m_field = FindField(*component, member);
        // A component of the right class without such an animatable field does not end the search,
        // as a later one may have it. After a failure the members hold the last attempt, so the
        // property must be thrown away, as Find does.
        if (m_kind == Kind::Enabled || m_field.IsAnimatable()) return true;
    }
    return false;
}

Vec4 AnimatedProperty::Sample(const AnimationTrack& track, float time) const {
    const Vec4 value = track.keys.Sample(time);
    if (!IsRotation()) return value;
    // Keys of `rotation` hold Euler angles and are converted here, after interpolation. Other
    // rotation keys are quaternions already, but numbers interpolated between two unit quaternions
    // are generally shorter than 1, hence the normalising. EulerAngles properties have returned
    // above with their angles untouched.
    return track.property == "rotation" ? ToNumbers(Maths::FromEuler(value)) : glm::normalize(value);
}

Vec4 AnimatedProperty::Read() const {
    // As a quaternion, these numbers are the identity rotation.
    if (!Exists()) return {0, 0, 0, 1};
    switch (m_kind) {
        case Kind::Position: return {m_object->LocalPosition(), 0};
        case Kind::Rotation: return ToNumbers(m_object->LocalRotation());
        case Kind::EulerAngles: return {m_object->LocalEulerAngles(), 0};
        case Kind::Scale: return {m_object->LocalScale(), 0};
        case Kind::Active: return Vec4(m_object->IsActiveSelf());
        case Kind::Enabled: return Vec4(m_component->IsEnabled());
        case Kind::Field: return m_field.Numbers();
        case Kind::BlendShape: break;
    }
    const auto& renderer = static_cast<const SkinnedMeshRenderer&>(*m_component);
    return Vec4(renderer.BlendShapeWeight(renderer.BlendShapeIndex(m_member)));
}

void AnimatedProperty::Write(Vec4 value, glm::bvec4 mask) const {
    if (!Exists()) return;
    // Angles that are read back may be another spelling of the same rotation, so they cannot be mixed with new ones.
    if (!glm::all(mask) && m_kind != Kind::EulerAngles) value = glm::mix(Read(), value, mask);
    switch (m_kind) {
        case Kind::Position: return m_object->SetLocalPosition(value);
        // The quaternion's constructor takes w first, whereas the four numbers keep it last, as in
        // ToNumbers.
        case Kind::Rotation: return m_object->SetLocalRotation(Quat(value.w, value.x, value.y, value.z));
        case Kind::EulerAngles: return m_object->SetLocalEulerAngles(value);
        case Kind::Scale: return m_object->SetLocalScale(value);
        // A switch may receive a blended number, so it is on above one half: 0.6 activates the
        // object and 0.5 does not.
        case Kind::Active: return m_object->SetActive(value.x > 0.5f);
        case Kind::Enabled: return m_component->SetEnabled(value.x > 0.5f);
        case Kind::BlendShape: {
            auto& renderer = static_cast<SkinnedMeshRenderer&>(*m_component);
            return renderer.SetBlendShapeWeight(renderer.BlendShapeIndex(m_member), value.x);
        }
        case Kind::Field: break;
    }
    const Vec4 before = m_field.Numbers();
    m_field.SetNumbers(value);
    // Compares what the field holds before and after, not the value passed in, so the component
    // hears nothing when the field ends up with the same numbers.
    if (m_field.Numbers() != before) m_component->OnFieldsAnimated();
}

bool AnimatedProperty::operator==(const AnimatedProperty& other) const {
    return m_kind == other.m_kind && m_object == other.m_object && m_component == other.m_component &&
           m_member == other.m_member;
}
