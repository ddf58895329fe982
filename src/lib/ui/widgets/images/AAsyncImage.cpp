#include "lib/ui/widgets/images/AAsyncImage.h"

#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"

namespace Ombrel::UI {
namespace {

constexpr float FADE_DURATION = 0.1f;

}  // namespace

void AAsyncImage::Describe(Type<AAsyncImage>& type) {
    type.Needs<CanvasGroup>().Optional("unload", &AAsyncImage::m_unload);
}

Handle<CanvasGroup> AAsyncImage::GetCanvasGroup() const {
    return GetComponent<CanvasGroup>();
}

void AAsyncImage::ResetImage() {
    GetCanvasGroup()->SetAlpha(0);
    ClearState();
}

void AAsyncImage::Set(Request request) {
    const bool hadAsset = HasAsset();
    ClearState();
    m_unloadCurrent = std::move(request.Unload);
    m_showing = Show(request.Load(), hadAsset, std::move(request.UpdateImage));
}

void AAsyncImage::FadeToNone() {
    ClearState();
    FadeTo(0);
}

void AAsyncImage::FadeOutAndIn(std::function<void()> action) {
    ClearState();
    m_showing = Show({}, true, std::move(action));
}

void AAsyncImage::OnDisable() {
    if (m_unload == UnloadTiming::WhenDisabled) ClearState();
}

void AAsyncImage::ClearState() {
    m_showing.Cancel();
    m_currentTween.Kill();
    if (const auto unload = std::exchange(m_unloadCurrent, nullptr)) unload();
}

Task<> AAsyncImage::Show(Task<> load, bool fadeOutFirst, std::function<void()> updateImage) {
    // One that is set before it was ever active hears nothing of its own destruction.
    const Handle self(this);
    if (fadeOutFirst && GetCanvasGroup()->Alpha() > 0) co_await FadeTo(0);
    if (load) co_await load;
    if (!self) co_return;
    updateImage();
    FadeTo(1);
}

// Out in a share of the time that matches how much shows, and in always over the whole time.
Tween AAsyncImage::FadeTo(float alpha) {
    const auto group = GetCanvasGroup();
    const float seconds = alpha > 0 ? FADE_DURATION : FADE_DURATION * group->Alpha();
    return m_currentTween = Tween::Alpha(group, alpha, seconds).SetEase(Ease::Linear).SetUnscaled();
}

}  // namespace Ombrel::UI
