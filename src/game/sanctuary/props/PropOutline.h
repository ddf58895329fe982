#pragma once

#include <map>

#include "engine/assets/TypeInfo.h"
#include "engine/async/Tween.h"
#include "engine/base/Enum.h"

class Material;
class Renderer;

enum class OutlineCull { Off, Front, Back };
VELMORA_ENUM(OutlineCull, Off, Front, Back)

enum class StencilComparison { Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };
VELMORA_ENUM(StencilComparison, Disabled, Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always)

struct OutlineStyle {
    static void Describe(Type<OutlineStyle>& type);

    Colour OutlineTint = Colour::Clear();
    float OutlineThickness = 0.25f;
    Colour OutlineColour = Colour::White();
    OutlineCull OutlineCullingMode = OutlineCull::Back;
    StencilComparison OutlineStencilComp = StencilComparison::Greater;
};

/// The animated outline round one prop. It makes an outline copy of each of the prop's materials once; after that,
/// showing and hiding only swap material lists. Its animations run on unscaled time.
class PropOutline : public Tracked {
public:
    /// Props with different `stencil` numbers outline each other where they overlap.
    PropOutline(const SceneObject& prop, const OutlineStyle& style, int stencil);

    /// At once, when the delay is negative.
    void Show(float delay, float duration, Ease ease);
    /// Grows, shrinks and hides again.
    void Pulse(float delay, float duration);
    void Hide();

private:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    struct MaterialHandler {
        Handle<::Renderer> Renderer;
        MaterialList OriginalMaterials;
        MaterialList OutlineMaterials;
    };

    std::shared_ptr<Material> OutlineCopyOf(const std::shared_ptr<Material>& source, int stencil);
    /// Puts the outline materials in place, at a strength from 0 to 1.
    void Begin(float strength);
    Tween Fade(float from, float to, float seconds, Ease thicknessEase);
    void SetTint(float strength) const;
    void SetThickness(float strength) const;

    OutlineStyle m_style;
    std::map<std::shared_ptr<Material>, std::shared_ptr<Material>> m_outlineMaterialDict;
    std::vector<MaterialHandler> m_materialHandler;
    Tween m_activeTween;
};
