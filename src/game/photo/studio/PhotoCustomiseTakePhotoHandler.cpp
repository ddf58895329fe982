/*
 * Hands the staged photo on in one of two ways. The next button passes the staged cats, agents,
 * props and tags to the edit screen without rendering anything, while the take-photo button
 * renders the sanctuary's camera, cuts out the mask and passes a finished texture to the submit
 * screen. Both ask PassesGate first and leave through a trigger on the studio screen. Init has to
 * run before a direct capture, because it fetches the camera; without one the capture returns null
 * and the click does nothing.
 */
#include "game/photo/studio/PhotoCustomiseTakePhotoHandler.h"

#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/canvas/RectTransform.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/model/photos/PackedPhotoData.h"
#include "game/photo/edit/PhotoEditFraming.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/photo/record/PhotoCapture.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "game/photo/studio/PhotoCustomisePropManager.h"
#include "game/photo/studio/PhotoCustomiseRequirementsManager.h"
#include "game/photo/studio/PhotoCustomiseScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/views3d/CameraTextureScope.h"
#include "lib/ui/flow/FlowDefinitions.h"

VELMORA_TYPE(PhotoCustomiseTakePhotoHandler)

namespace {

// Empty means not looked up yet, as opposed to a stored false, so the flow definitions are loaded
// for the first question and not again until a reset.
Resettable<std::optional<bool>> s_editScreenDeclared;

}  // namespace

void PhotoCustomiseTakePhotoHandler::Describe(Type<PhotoCustomiseTakePhotoHandler>& type) {
    using Handler = PhotoCustomiseTakePhotoHandler;
    // The four required handles are used below without a null check. The canvas and the mask are
    // optional because only the direct capture needs them, and it tests them first.
    type.Required("propManager", &Handler::m_propManager)
        .Required("catManager", &Handler::m_catManager)
        .Required("requirementsManager", &Handler::m_requirementsManager)
        .Required("screen", &Handler::m_screen)
        .Optional("canvas", &Handler::m_canvas)
        .Optional("apertureParent", &Handler::m_apertureParent)
        .Optional("apertureMask", &Handler::m_apertureMask)
        .Optional("centredPhoto", &Handler::m_centredPhoto)
        .Method("NextButtonOnClick", &Handler::NextButtonOnClick)
        .Method("TakePhotoOnClick", &Handler::TakePhotoOnClick);
}

void PhotoCustomiseTakePhotoHandler::Init() {
    const auto& sanctuary = GameContext::Instance()->Sanctuary3DScreen;
    m_mainCamera = sanctuary ? sanctuary->GetCamera() : nullptr;
    m_requirementsManager->OnRequirementsStatusUpdated.Subscribe(
        this, &PhotoCustomiseTakePhotoHandler::OnRequirementsStatusUpdated);
}

bool PhotoCustomiseTakePhotoHandler::CanHandOn() const {
    // The edit screen is a view of the game's flow once its scene is declared.
    if (!s_editScreenDeclared->has_value()) {
        *s_editScreenDeclared =
            Ombrel::FlatFlowManager::FlowDefinitions::Load().FindScreen("PhotoEditScreen") != nullptr;
    }
    // The first star reaches the optional, the second its value, which the block above has made
    // sure exists.
    return **s_editScreenDeclared;
}

bool PhotoCustomiseTakePhotoHandler::PassesGate() const {
    // The waiver is tested first, so a waived requirement is neither evaluated nor logged as an
    // error.
    if (PhotoCustomiseScreen::IgnoreRequirements() || m_requirementsManager->RequirementsMet()) return true;
    Log::Error(LogID::PHOTO, "Trying to take photo when requirements aren't met");
    return false;
}

std::shared_ptr<PhotoEditScreen::EnterParams> PhotoCustomiseTakePhotoHandler::GetEditScreenEnterParams() const {
    return std::make_shared<PhotoEditScreen::EnterParams>(
        m_catManager->GetCatsEquippedInPhoto(), m_catManager->GetCatAgentsEquippedInPhoto(),
        m_propManager->GetItemDataEquippedInPhoto(), m_requirementsManager->TagsFound(), m_screen->PhotoSpotID(),
        m_screen->SagaNode(), m_screen->EventPrompt());
}

void PhotoCustomiseTakePhotoHandler::NextButtonOnClick() {
    // The gate is asked first, so an unmet requirement is logged even where no edit screen is
    // declared.
    if (!PassesGate() || !CanHandOn()) return;
    m_screen->Trigger("GoToPhotoEdit", GetEditScreenEnterParams());
}

void PhotoCustomiseTakePhotoHandler::TakePhotoOnClick() {
    if (!PassesGate()) return;
    if (const auto params = GetSubmitScreenEnterParams()) m_screen->Trigger("GoToPhotoSubmit", params);
}

// Scales the mask from canvas units to pixels. With a 1000 x 2000 canvas, a 500 x 1000 picture, an
// 800 x 800 mask and a centred anchor of (0, 200), the size is 400 x 400, x is 250 - 200 = 50 and
// y is 500 + 100 - 200 = 400. When not centred, x counts from the right edge, so an anchor of -500
// gives the same 50. Both canvas sides must be above zero, as they are divisors.
PixelRect PhotoCustomiseTakePhotoHandler::MaskPixels(Vec2 canvas, PixelSize screen, Vec2 mask, Vec2 anchored,
                                                     bool centred) {
    const Vec2 size = screen.ToVec2();
    // A mask larger than the canvas counts as the canvas's size: 1200 on a canvas of 1000 gives
    // the full picture width.
    const float width = std::min(mask.x, canvas.x) / canvas.x * size.x;
    const float height = std::min(mask.y, canvas.y) / canvas.y * size.y;
    // A mask that stands higher on the canvas reads higher in the picture, whose rows count up from the bottom.
    const float x = (centred ? size.x * 0.5f : size.x) + anchored.x / canvas.x * size.x - width * 0.5f;
    const float y = size.y * 0.5f + anchored.y / canvas.y * size.y - height * 0.5f;
    // The casts drop the fraction, so a width of 400.7 becomes 400.
    return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
}

std::shared_ptr<PhotoSubmitScreen::EnterParams> PhotoCustomiseTakePhotoHandler::GetSubmitScreenEnterParams() {
    if (!m_mainCamera || !m_canvas || !m_apertureMask) return nullptr;
    SceneObject& mask = m_apertureMask->Object();
    // Directly under the canvas, the mask's anchored position is measured against the canvas,
    // which is what MaskPixels divides by. Keeping the world placement stops the mask from moving
    // on screen.
    if (m_apertureParent) mask.SetParent(&m_canvas->Object(), Keep::World);
    const Vec2 canvas = m_canvas->Size(), maskSize = m_apertureMask->Size();
    const Vec2 anchored = m_apertureMask->AnchoredPosition();
    const PixelSize screen = m_mainCamera->Size();
    const PixelRect rect = MaskPixels(canvas, screen, maskSize, anchored, m_centredPhoto);

    std::shared_ptr<Texture> photo;
    {
        // The target goes back to the pool when this ends, also when reading fails.
        const CameraTextureScope capture(m_mainCamera, screen);
        Image pixels = capture.RenderTexture().ReadPixels(rect).Converted(PixelFormat::Rgb8);
        photo = std::make_shared<Texture>(std::move(pixels), TextureOptions{.mipmaps = false});
    }

    auto params = std::make_shared<PhotoSubmitScreen::EnterParams>();
    params->UserCats = m_catManager->GetCatsEquippedInPhoto();
    params->UserItems = m_propManager->GetItemDataEquippedInPhoto();
    const auto agents = m_catManager->GetCatAgentsEquippedInPhoto();
    params->PhotoTags = *m_requirementsManager->TagsFound();
    params->PhotoTexture = std::move(photo);
    // The record keeps the mask in canvas units, not in the pixels of this capture.
    params->PhotoData = PhotoCapture::Pack(*m_mainCamera, Vec4(maskSize, anchored), agents, nullptr);
    params->CentredPhoto = m_centredPhoto;
    const Vec2 pixels = screen.ToVec2();
    // The cut-out as a share of the whole picture, built from the rounded pixels so that it
    // matches what was read. In the example above, 50 to 450 of 500 gives 0.1 to 0.9 across, and
    // 400 to 800 of 1000 gives 0.4 to 0.8 upwards.
    const Rect share =
        Rect::FromMinMax(Vec2(rect.x, rect.y) / pixels, Vec2(rect.x + rect.width, rect.y + rect.height) / pixels);
    for (const auto& cat : PhotoEditFraming::Measure(agents, *m_mainCamera, share))
        params->CatsInPhoto.push_back(cat.Box);
    params->AutoSubmit = false;
    params->AnimCustomisedCats = 0;
    // Undoes the move to the canvas under the same condition, and makes the mask its parent's
    // first child.
    if (m_apertureParent) {
        mask.SetParent(m_apertureParent, Keep::World);
        mask.SetAsFirstSibling();
    }
    return params;
}
