#pragma once

#include "game/model/cats/RestrictedCatSexComponent.h"
#include "game/sanctuary/cats/portraits/CatPortraitGenerator.h"

class RawImage;

namespace Balancing {
struct RewardData;
}

/// Shows the portrait of a cat, of a look, or of the cat that a reward gives. It holds the portrait only while enabled.
class CatPortraitComponent : public RestrictedCatSexComponent,
                             public Ombrel::UI::IInformationView<CatVisuals>,
                             public Ombrel::UI::IInformationView<std::shared_ptr<const Balancing::RewardData>> {
public:
    static void Describe(Type<CatPortraitComponent>& type);

    void Show(const CatPtr& cat) override;
    void Show(const CatVisuals& visuals) override;
    /// Hides the object for a reward that gives no cat.
    void Show(const std::shared_ptr<const Balancing::RewardData>& reward) override;

    /// Shows the cat or, without one, the look; also when composites are ignored.
    void PrepareDisplay(const CatPtr& catData, const std::optional<CatVisuals>& catVisuals = std::nullopt);
    void ChangePortraitType(PortraitTypes newType);
    void Refresh();
    void ReleaseTexture();
    bool Ready() const { return m_renderData && m_renderData->Ready; }

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { ReleaseTexture(); }

private:
    Routine CoverUntilReady();

    bool m_ignoreCompositeCalls = false;
    PortraitTypes m_portraitType = PortraitTypes::SmallFull;
    PortraitSizes m_portraitSize = PortraitSizes::Size160;
    Handle<RawImage> m_image;
    Handle<SceneObject> m_coverObject;
    bool m_setActiveWithData = false;
    /// A copy, since the portrait is given back under the look it was taken for, however the cat has changed.
    std::optional<CatVisuals> m_catVisuals;
    CatPortraitGenerator::PortraitPtr m_renderData;
};
