/*
 * Turns touches into the movement, scale and rotation of one sticker. Dragging moves the sticker's
 * own rectangle, while a two-finger gesture changes only the picture inside it, through m_scale
 * and m_angle. The container holds which sticker is active: EnableControls asks it to switch, and
 * only the active sticker reads the touches in OnUpdate. Init must come first, as it supplies the
 * canvas and container that dragging and deleting need.
 */
#include "game/photo/edit/stickers/PhotoSticker.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "game/balancing/presentation/StickerDatabase.h"
#include "game/photo/edit/stickers/PhotoStickerContainer.h"
#include "lib/ui/widgets/images/SpriteAsyncImage.h"

namespace {

// Shared by all stickers, so a listener such as the container hears every drag without subscribing
// to each sticker.
Resettable<Event<>> s_onBeginDrag;
Resettable<Event<>> s_onEndDrag;

// Never below 1 in either direction, even without a window, because OnDrag divides by it.
Vec2 ScreenSize() {
    const Window* window = Window::Current();
    const PixelSize size = window ? window->RenderSize() : PixelSize{1, 1};
    return {static_cast<float>(std::max(size.width, 1)), static_cast<float>(std::max(size.height, 1))};
}

/// The fingers that the interface sees. The wheel and Ctrl-drag stand for a pinch on a desktop, and do here too.
std::vector<Touch> Fingers() {
    // A touch that is over may still be listed; counting it would keep a pinch going after a
    // finger has lifted. The order is kept, as ProcessGesture measures between the first two.
    std::vector<Touch> down;
    for (const Touch& touch : Input::Touches()) {
        if (!touch.IsOver()) down.push_back(touch);
    }
    return down;
}

}  // namespace

VELMORA_TYPE(PhotoSticker)

void PhotoSticker::Describe(Type<PhotoSticker>& type) {
    type.Required("sprite", &PhotoSticker::m_sprite)
        .Required("image", &PhotoSticker::m_image)
        .Optional("controlObjects", &PhotoSticker::m_controlObjects)
        .Optional("scaleMultiplier", &PhotoSticker::m_scaleMultiplier)
        .Optional("scaleMin", &PhotoSticker::m_scaleMin)
        .Optional("scaleMax", &PhotoSticker::m_scaleMax)
        .Optional("rotateMultiplier", &PhotoSticker::m_rotateMultiplier)
        .Optional("validColour", &PhotoSticker::m_validColor)
        .Optional("invalidColour", &PhotoSticker::m_invalidColor)
        .Optional("invalidObject", &PhotoSticker::m_invalidObject);
}

Event<>& PhotoSticker::OnStickerBeginDrag() {
    return *s_onBeginDrag;
}

Event<>& PhotoSticker::OnStickerEndDrag() {
    return *s_onEndDrag;
}

// Stickers are reused, so everything the last use may have changed is reset here: scale, angle,
// gesture state and colour. The position is not; the container sets it before calling.
void PhotoSticker::Init(int id, Handle<Canvas> canvas, Handle<PhotoStickerContainer> container) {
    m_stickerID = id;
    m_canvas = std::move(canvas);
    m_container = std::move(container);
    if (const auto database = StickerDatabase::Instance()) {
        if (const auto* sticker = database->GetSticker(id)) m_sprite->LoadSprite(sticker->SpriteResource, true);
    }
    EnableControls();
    Confirm();
    m_scale = 1;
    m_angle = 0;
    m_processingGesture = false;
    m_previousDistance = m_previousAngle = 0;
    Object().SetLocalRotation(Quat(1, 0, 0, 0));
    Object().SetLocalScale(Vec3(1));
    ApplyPictureTransform();
    SetValidState(true);
}

void PhotoSticker::EnableControls() {
    Object().SetAsLastSibling();
    if (m_container) m_container->SetStickerActive(this);
}

void PhotoSticker::SetValidState(bool valid) {
    m_image->SetColour(valid ? m_validColor : m_invalidColor);
    if (m_invalidObject) m_invalidObject->SetActive(!valid);
}

// Compares the anchored position with half the frame, so it counts from the frame's centre: in a
// frame 800 wide, x = 400 is valid and 401 is not. Without a container no spot is valid.
bool PhotoSticker::IsValidSpot() const {
    if (!m_container) return false;
    const Vec2 frame = m_container->GetComponent<RectTransform>()->Size();
    const Vec2 at = Position();
    return std::abs(at.x) <= frame.x / 2 && std::abs(at.y) <= frame.y / 2;
}

Vec2 PhotoSticker::Position() const {
    return GetComponent<RectTransform>()->AnchoredPosition();
}

// The container hides the sticker and keeps it for reuse, so the object still exists when this
// returns.
void PhotoSticker::Delete() {
    if (m_container) m_container->DeleteElement(this);
}

// Hides the control objects only; the sticker stays active and still answers to gestures.
void PhotoSticker::Confirm() {
    for (const auto& control : m_controlObjects) control->SetActive(false);
}

void PhotoSticker::ApplyPictureTransform() const {
    SceneObject& picture = m_sprite->Object();
    picture.SetLocalScale(Vec3(m_scale));
    picture.SetLocalRotation(Maths::AngleAxis(m_angle, Maths::Forward));
}

void PhotoSticker::OnUpdate() {
    if (m_active) ProcessGesture(Fingers());
}

void PhotoSticker::ProcessGesture(std::span<const Touch> touches) {
    if (touches.size() < 2) {
        m_processingGesture = false;
        m_previousDistance = m_previousAngle = 0;
        return;
    }
    const Vec2 between = touches[1].position - touches[0].position;
    const float distance = glm::length(between);
    // Two fingers on the same point have no direction, and dividing by zero would spoil the angle,
    // so straight up is taken.
    const Vec2 direction = distance > 0 ? between / distance : Vec2(0, 1);
    // With x passed first, the angle is measured from the y axis towards x: (0, 1) gives 0 and (1,
    // 0) gives 90.
    const float angle = glm::degrees(std::atan2(direction.x, direction.y));
    // The first frame of a gesture only notes where the fingers are, so that the sticker does not jump.
    if (m_processingGesture) {
        // Both changes are measured from the previous frame. At the default multipliers, fingers
        // turning from 0 to 90 degrees lower m_angle by 90, and spreading from 200 to 202 raises
        // the scale from 1 to 3, before the clamp.
        m_angle += (m_previousAngle - angle) * m_rotateMultiplier;
        m_scale = std::clamp(m_scale + (distance - m_previousDistance) * m_scaleMultiplier, m_scaleMin, m_scaleMax);
        ApplyPictureTransform();
    }
    m_processingGesture = true;
    m_previousDistance = distance;
    m_previousAngle = angle;
}

void PhotoSticker::OnPointerDown(PointerEvent&) {
    EnableControls();
}

void PhotoSticker::OnBeginDrag(PointerEvent&) {
    EnableControls();
    OnStickerBeginDrag().Raise();
}

// The pointer's movement is turned from pixels into canvas units: 10 pixels on a screen 2000 wide
// and a canvas 1000 wide move the sticker by 5. It stays put during a two-finger gesture, when the
// same fingers are scaling and turning it.
void PhotoSticker::OnDrag(PointerEvent& event) {
    if (m_processingGesture || !m_canvas) return;
    const Vec2 screen = ScreenSize();
    const Vec2 canvas = m_canvas->GetComponent<RectTransform>()->Size();
    RectTransform& rect = *GetComponent<RectTransform>();
    rect.SetAnchoredPosition(rect.AnchoredPosition() + event.delta / screen * canvas);
    SetValidState(IsValidSpot());
}

// The end is announced before the spot is judged, so listeners hear of it for a sticker about to
// be deleted too.
void PhotoSticker::OnEndDrag(PointerEvent&) {
    OnStickerEndDrag().Raise();
    if (!IsValidSpot()) Delete();
}
