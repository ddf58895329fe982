#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/render/Pixels.h"
#include "engine/render/effects/PostProcessProfile.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

class Camera;
class RenderTarget;
struct RenderTargetOptions;

enum class Antialiasing { None, FastApproximate, Multisample };
VELMORA_ENUM(Antialiasing, None, FastApproximate, Multisample)

/// Gives the camera on its object antialiasing and the effects of the post-process volumes. With nothing to do, it
/// costs nothing: the camera draws straight into its target.
class PostProcessLayer : public Component {
public:
    static void Describe(Type<PostProcessLayer>& type);

    Antialiasing AntialiasingMode() const { return m_antialiasing; }
    void SetAntialiasingMode(Antialiasing mode) { m_antialiasing = mode; }
    /// Fewer samples for fast approximate antialiasing.
    bool FastMode() const { return m_fastMode; }
    void SetFastMode(bool fast) { m_fastMode = fast; }

    /// A focus that wins over every volume's. A camera brain sets it from its virtual cameras.
    void SetCameraFocus(std::optional<DepthOfField> focus) { m_cameraFocus = focus; }
    std::optional<DepthOfField> CurrentDepthOfField() const;

    /// Whether the camera's picture, that many pixels high, is blurred out of focus now.
    bool Blurs(const Camera& camera, int height) const;
    /// How many pixels away from a change of the scene the passes over its picture may change what is shown, when
    /// they do not blur it: a frame that draws part of the picture draws that much more of the scene around it.
    int Reach() const;
    /// For the camera: has the scene drawn, and leaves the result in `destination`, which is then the target.
    void Process(const Camera& camera, const std::function<void(RenderTarget&)>& drawScene,
                 RenderTarget& destination) const;

private:
    struct PartsDrawn {
        std::shared_ptr<RenderTarget> picture;
        std::vector<PixelRect> parts;
    };

    /// Where a frame redraws several parts of the destination and this is one of them, shows that part of a picture
    /// that it draws for all of them at the first: resolved, or smoothed from a picture drawn `reach` wider.
    bool ShowsOnePartOfMany(const std::function<void(RenderTarget&)>& drawScene, RenderTarget& destination,
                            const RenderTargetOptions& options, int reach) const;

    LayerMask m_volumeMask;
    Antialiasing m_antialiasing = Antialiasing::None;
    bool m_fastMode = false;
    std::optional<DepthOfField> m_cameraFocus;
    mutable std::optional<PartsDrawn> m_partsDrawn;
};
