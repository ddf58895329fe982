#pragma once

#include "engine/canvas/graphics/MeshEffects.h"

namespace Ombrel::UI {

class SmartText;

/// Lets the `SmartText` of its object appear and disappear character by character, in reading order. As `FadeOffset`
/// goes from 0 to 1 a soft edge reveals the text, and a second one then hides it. Moving it rebuilds no mesh. A
/// `SmartTextFadeController` moves it over time.
class SmartTextFadeFX : public AMeshEffect, public IMaterialModifier {
public:
    static void Describe(Type<SmartTextFadeFX>& type);

    float FadeOffset() const { return m_fadeOffset; }
    void SetFadeOffset(float offset);
    /// The offset at which every character is fully shown.
    float FullyVisibleOffset() const;
    int CharacterCount() const;

    /// The widths of the two edges, in characters.
    void SetFadeInLength(float characters);
    void SetFadeOutLength(float characters);

    /// Where each edge ends, as a share of the text, and how steep it is: (out, out slope, in, in slope).
    Vec4 FadeRange() const;

    void ModifyMesh(Mesh& mesh) override;
    std::shared_ptr<Material> ModifyMaterial(std::shared_ptr<Material> material) override;
    /// Hands the settings to the material again.
    void Refresh();
    void OnFieldsAnimated() override { Refresh(); }

protected:
    /// Gives the material what is particular to the kind of effect.
    virtual void Configure(Material&) const {}

    void OnEnable() override { MarkTextDirty(); }
    /// The text draws without the effect from its next rebuild on, so the material can go back to the pool.
    void OnDisable() override;

private:
    void MarkTextDirty() const;
    void ReleaseMaterial();

    float m_fadeInLength = 4;
    float m_fadeOutLength = 4;
    float m_fadeOffset = 0;
    std::shared_ptr<Material> m_material;
};

/// Each character also grows about its centre as it comes, and as it goes.
class SmartTextScaleFadeFX : public SmartTextFadeFX {
public:
    static void Describe(Type<SmartTextScaleFadeFX>& type);

    void SetFadeInScale(float scale);
    void SetFadeOutScale(float scale);
    void ModifyMesh(Mesh& mesh) override;

private:
    void Configure(Material& material) const override;

    float m_fadeInScale = 0;
    float m_fadeOutScale = 2;
};

/// Each character also rises into its place, and away from it.
class SmartTextSlideFadeFX : public SmartTextFadeFX {
public:
    static void Describe(Type<SmartTextSlideFadeFX>& type);

    void SetSlideGap(float canvasUnits);
    void ModifyMesh(Mesh& mesh) override;

private:
    void Configure(Material& material) const override;

    float m_slideGap = 20;
};

}  // namespace Ombrel::UI
