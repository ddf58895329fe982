/*
 * Loads, shows and removes the prop of one furniture spot, together with its preview, outline and
 * camera. `SpawnProp` asks the `SanctuaryManager` which prop belongs here, starts a `LoadedProp`,
 * waits for it and lets `ShowProp` put it in the scene; `PreviewProp` and `ShowPreview` do the
 * same for a second one. Dropping a `LoadedProp` removes its object and releases its template. The
 * routines therefore keep weak pointers across their waits, to notice that their prop has been
 * dropped meanwhile. `Cleanup` resets all of this, also when the spot is destroyed.
 */
#include "game/sanctuary/props/SanctuaryPropSpace.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/Collider.h"
#include "engine/render/scene/Renderer.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/content/PropDatabase.h"
#include "game/sanctuary/props/SanctuaryManager.h"

namespace {

constexpr int CameraPriority = 100;

// A record without a valid template counts as missing, so callers need only one check before they
// build a `LoadedProp`.
Data::PropPtr FindProp(int id) {
    const Data::PropPtr prop = Data::PropDatabase::Instance()->GetPropByID(id);
    return prop && prop->Template.IsValid() ? prop : nullptr;
}

}  // namespace

/// A prop's object, and the reference that keeps its template loaded. Both go with this.
class SanctuaryPropSpace::LoadedProp {
public:
    // `Loading` reads `Record`, so `Record` must stay declared before it: members are initialised
    // in the order of their declaration.
    explicit LoadedProp(Data::PropPtr record) : Record(std::move(record)), Loading(Record->Template.Load()) {}
    // A copy would release the template a second time for a single load.
    LoadedProp(const LoadedProp&) = delete;

    // The clone goes before the template's reference is released. An object that is already being
    // destroyed, for instance along with its parent, is left alone.
    ~LoadedProp() {
        if (Visuals && !Visuals->IsBeingDestroyed()) {
            Visuals->SetActive(false);
            Visuals->Destroy();
        }
        Record->Template.Unload();
    }

    /// False when the template could not be loaded, which has been logged.
    bool Instantiate(SceneObject& parent) {
        const Handle<SceneObject> original = Record->Template.Resource();
        if (!original) return false;
        Visuals = original->Clone(&parent);
        Visuals->SetLocalPosition(Vec3(0));
        return true;
    }

    // Null until `Instantiate` has succeeded, so a prop that is still loading has no animation.
    Handle<ClipPlayer> Animation() const { return Visuals ? Visuals->GetComponentInChildren<ClipPlayer>() : nullptr; }

    const Data::PropPtr Record;
    const Task<> Loading;
    Handle<SceneObject> Visuals;
};

VELMORA_TYPE(SanctuaryPropSpace)

Event<int, int, int>& SanctuaryPropSpace::OnPropSwapped() {
    // One event serves all spots, so a listener needs no particular spot to subscribe to.
    static Resettable<Event<int, int, int>> swapped;
    return *swapped;
}

void SanctuaryPropSpace::Describe(Type<SanctuaryPropSpace>& type) {
    // The id is the one required key, since the layout and the furniture tables are both looked up
    // by it.
    type.Required("id", &SanctuaryPropSpace::m_id)
        .Optional("name", &SanctuaryPropSpace::m_name)
        .Optional("placeholderPropID", &SanctuaryPropSpace::m_placeholderPropID)
        .Optional("navOrder", &SanctuaryPropSpace::m_navOrder)
        .Optional("emptySpaceIndicator", &SanctuaryPropSpace::m_emptySpaceIndicator)
        .Optional("editButtonAppearPosition", &SanctuaryPropSpace::m_editButtonAppearPosition)
        .Optional("loadNewPropFirst", &SanctuaryPropSpace::m_loadNewPropFirst)
        .Optional("canUnqeuip", &SanctuaryPropSpace::m_canUnqeuip)
        .Optional("outline", &SanctuaryPropSpace::m_outlineStyle);
}

void SanctuaryPropSpace::OnFirstFrame() {
    FindFittingItems();
    EnablePropSpaceIndicator(false);
}

Data::PropPtr SanctuaryPropSpace::PropData() const {
    return m_prop ? m_prop->Record : nullptr;
}

Handle<SceneObject> SanctuaryPropSpace::PropVisuals() const {
    return m_prop ? m_prop->Visuals : nullptr;
}

Routine SanctuaryPropSpace::SpawnProp(bool stopEnterAnimation, bool delayUnload) {
    const int propID = GameContext::Instance()->SanctuaryManager->GetSpacePropID(*this);
    // A prop that is still loading has no visuals yet, so a second call for the same id does not
    // stop here but starts a new load.
    if (PropVisuals() && m_prop->Record->PropID == propID) co_return;

    const Data::PropPtr record = propID > 0 ? FindProp(propID) : nullptr;
    if (!record) {
        // An id of 0 or below means that the spot is meant to be empty, which is no error.
        if (propID > 0) {
            Log::Error(LogID::GRAPHICS, "[{1}] Hey, you've asked for a prop id that I can't find in the database: {0}",
                       propID, Object().Name());
        }
        Cleanup();
        co_return;
    }

    if (!m_loadNewPropFirst && !delayUnload) Cleanup();
    // `oldProp` lives in this routine's frame until the routine ends. Unless `Cleanup` ran above,
    // the old object thus stays visible during the load and goes only after `ShowProp`.
    const auto oldProp = std::exchange(m_prop, std::make_shared<LoadedProp>(record));
    const std::weak_ptr wanted = m_prop;
    // Waits on a copy of the task, because the `LoadedProp` that owns the original can be
    // destroyed during the wait.
    co_await Task(m_prop->Loading);
    // The spot may have been cleaned up, or given another prop, meanwhile.
    if (wanted.expired() || wanted.lock() != m_prop) co_return;

    m_previewProp = nullptr;
    // The outline was built around the old object; `Outline` makes another for the new one when
    // asked.
    m_outline = nullptr;
    ShowProp(stopEnterAnimation);
}

void SanctuaryPropSpace::ShowProp(bool stopEnterAnimation) {
    // A template that failed to load leaves the spot empty rather than holding a prop without
    // visuals.
    if (!m_prop->Instantiate(Object())) return Cleanup();
    m_propRenderers = m_prop->Visuals->GetComponentsInChildren<Renderer>();
    m_propColliders = m_prop->Visuals->GetComponentsInChildren<Collider>();
    m_animation = m_prop->Animation();
    if (!m_animation || !m_animation->DefaultClip()) return;

    // Otherwise it would make its entrance again whenever the sanctuary is switched on.
    m_animation->SetPlaysAutomatically(false);
    if (stopEnterAnimation) {
        // Must stop first, since `EnsureIntroAnimFinished` leaves a playing animation as it is.
        m_animation->Stop();
        EnsureIntroAnimFinished();
    } else {
        m_animation->PlayDefault();
    }
}

// Also calls off pending loads: their routines find the weak pointer expired and show nothing. The
// outline goes before the object it was built around.
void SanctuaryPropSpace::Cleanup() {
    m_outline = nullptr;
    m_prop = nullptr;
    m_previewProp = nullptr;
    m_propRenderers.clear();
    m_propColliders.clear();
    m_animation = nullptr;
}

void SanctuaryPropSpace::EnsureIntroAnimFinished() const {
    if (!m_animation || !m_animation->DefaultClip() || m_animation->IsPlaying()) return;
    // The clip has to be started before it can be moved to its end, where 1 is its full length.
    m_animation->PlayDefault();
    m_animation->SetNormalisedTime(1);
}

void SanctuaryPropSpace::PreviewProp(int propID) {
    // Compares records, not visuals, so a prop that is still loading is not loaded a second time.
    const auto isWanted = [propID](const auto& prop) { return prop && prop->Record->PropID == propID; };
    if (propID < 0 || isWanted(m_prop) || isWanted(m_previewProp)) return;

    const Data::PropPtr record = FindProp(propID);
    m_previewProp = record ? std::make_shared<LoadedProp>(record) : nullptr;
    // The real prop is hidden as soon as the preview starts loading, not when it appears. An
    // unknown id brings it back.
    if (const auto real = PropVisuals()) real->SetActive(!record);
    if (record) {
        StartRoutine(ShowPreview(m_previewProp));
    } else {
        Log::Error(LogID::GRAPHICS,
                   "[{1}] Hey, you are trying to preview a prop id that I can't find in the database: {0}", propID,
                   Object().Name());
    }
}

Routine SanctuaryPropSpace::ShowPreview(std::weak_ptr<LoadedProp> preview) {
    co_await Task(m_previewProp->Loading);
    // `m_previewProp` is the preview's only owner, so a pointer that has not expired proves that
    // it is still the current one. The test comes first because the spot itself may be gone.
    if (!preview.expired() && m_previewProp->Instantiate(Object())) {
        m_previewProp->Visuals->SetName(Format("{0} preview furniture", m_id));
    }
}

void SanctuaryPropSpace::DisablePreview(bool showReal) {
    m_previewProp = nullptr;
    // Without `showReal` a hidden real prop stays hidden.
    if (!showReal || !PropVisuals()) return;
    PropVisuals()->SetActive(true);
    if (m_animation && m_animation->DefaultClip()) m_animation->PlayDefault();
}

Routine SanctuaryPropSpace::ReplacePreviewProp() {
    co_await WaitWhile([this] {
        // Read afresh on each check, as the preview can vanish during the wait. A preview without
        // visuals or animation ends the wait.
        const auto animation = m_previewProp ? m_previewProp->Animation() : nullptr;
        return animation && animation->IsPlaying();
    });
    // The entry animation is skipped because the preview has just played it. The delayed unload
    // skips the early `Cleanup`, which would remove the preview before the new prop is loaded.
    if (!IsDestroyed()) co_await SpawnProp(true, true);
}

PropOutline* SanctuaryPropSpace::Outline() {
    if (!m_outline && PropVisuals()) {
        m_outline = std::make_unique<PropOutline>(*PropVisuals(), m_outlineStyle, Object().SiblingIndex());
    }
    return m_outline.get();
}

void SanctuaryPropSpace::ShowOutline(float delay, float duration, Ease ease) {
    if (PropOutline* outline = Outline()) outline->Show(delay, duration, ease);
}

void SanctuaryPropSpace::PulseOutline(float delay, float duration) {
    if (PropOutline* outline = Outline()) outline->Pulse(delay, duration);
}

void SanctuaryPropSpace::HideOutline() {
    // Uses the member directly, so that hiding does not build an outline first.
    if (m_outline) m_outline->Hide();
}

void SanctuaryPropSpace::EnablePropSpaceIndicator(bool enable) const {
    if (m_emptySpaceIndicator) m_emptySpaceIndicator->SetActive(enable);
}

Vec3 SanctuaryPropSpace::GetSpaceEditButtonPosition() const {
    return m_editButtonAppearPosition ? m_editButtonAppearPosition->Position() : Object().Position();
}

SceneObject& SanctuaryPropSpace::CameraTransform() {
    if (!m_cameraTransform) {
        m_cameraTransform = SceneObject::Create("Prop View Camera", &Object());
        // Placed before it is aimed, since the direction depends on the position: 5 up and 7 back
        // looks down at about 36 degrees in an upright, unscaled spot.
        m_cameraTransform->SetLocalPosition({0, 5, -7});
        m_cameraTransform->LookAt(Object().Position());
    }
    return *m_cameraTransform;
}

VirtualCamera& SanctuaryPropSpace::CameraPointVC() {
    if (!m_cameraPointVC) {
        m_cameraPointVC = CameraTransform().AddComponent<VirtualCamera>();
        m_cameraPointVC->SetPriority(CameraPriority);
        // Starts disabled, so asking for the camera does not yet switch the view.
        m_cameraPointVC->SetEnabled(false);
    }
    return *m_cameraPointVC;
}

void SanctuaryPropSpace::ActivateCameraPoint(bool activeState, float fov) {
    CameraPointVC().SetEnabled(activeState);
    // A value of 0 keeps what an earlier call set: after 40, a call with 0 leaves 40.
    if (activeState && fov > 0) CameraPointVC().SetFieldOfView(fov);
}
