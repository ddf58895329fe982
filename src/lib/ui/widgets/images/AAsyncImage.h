#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/async/Tween.h"
#include "engine/base/Enum.h"
#include "engine/scene/Component.h"

class CanvasGroup;

namespace Ombrel::UI {

/// A picture whose asset takes time to load. It fades out while a new one loads and in when that is there; a newer
/// request cancels an older one, which then changes nothing. It holds at most one asset, and releases it when disabled.
class AAsyncImage : public Component {
public:
    enum class UnloadTiming { WhenDisabled, WhenDestroyed };

    static void Describe(Type<AAsyncImage>& type);

    /// What fades.
    Handle<CanvasGroup> GetCanvasGroup() const;
    /// Releases the asset and hides the picture at once, so that the next one fades in from nothing.
    void ResetImage();

protected:
    /// How to get at one asset.
    struct Request {
        std::function<Task<>()> Load;
        std::function<void()> UpdateImage;
        std::function<void()> Unload;
    };

    bool HasAsset() const { return static_cast<bool>(m_unloadCurrent); }
    void Set(Request request);
    /// Releases the asset, and fades out what is still on screen.
    void FadeToNone();
    /// Releases the asset, and changes the picture while it is faded out.
    void FadeOutAndIn(std::function<void()> action);

    void OnDisable() override;
    void OnDestroy() override { ClearState(); }

private:
    void ClearState();
    Task<> Show(Task<> load, bool fadeOutFirst, std::function<void()> updateImage);
    Tween FadeTo(float alpha);

    UnloadTiming m_unload = UnloadTiming::WhenDisabled;

    std::function<void()> m_unloadCurrent;
    Task<> m_showing;
    Tween m_currentTween;
};
VELMORA_ENUM(AAsyncImage::UnloadTiming, WhenDisabled, WhenDestroyed)

}  // namespace Ombrel::UI
