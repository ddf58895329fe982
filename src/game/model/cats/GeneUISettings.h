#pragma once

#include "engine/assets/Assets.h"
#include "game/balancing/GeneType.h"
#include "lib/content/bundles/BundleResourceField.h"

/// The icon and the texts of each gene type. It ships with the game, as "config/ui/GeneTypes".
class GeneUISettings : public Asset {
public:
    struct GeneUIData {
        static void Describe(Type<GeneUIData>& type);

        SpriteResourceField UISprite;
        std::string LocalisedTextKey;
        std::string LocalisedToolTipHeaderKey;
        std::string LocalisedToolTipDescriptionKey;
    };

    static void Describe(Type<GeneUISettings>& type);

    /// All empty for a type that is not listed.
    const GeneUIData& Get(GeneType geneType) const;

private:
    std::map<GeneType, GeneUIData> m_geneUIData;
};
