/*
 * Reads the icon and the text keys of each gene type from the content and looks them up by type.
 */
#include "game/model/cats/GeneUISettings.h"

#include "engine/assets/Type.h"

VELMORA_TYPE(GeneUISettings)

void GeneUISettings::GeneUIData::Describe(Type<GeneUIData>& type) {
    type.Required("sprite", &GeneUIData::UISprite)
        .Required("name", &GeneUIData::LocalisedTextKey)
        .Names("text key")
        .Required("tooltipHeader", &GeneUIData::LocalisedToolTipHeaderKey)
        .Names("text key")
        .Required("tooltip", &GeneUIData::LocalisedToolTipDescriptionKey)
        .Names("text key");
}

void GeneUISettings::Describe(Type<GeneUISettings>& type) {
    type.Required("types", &GeneUISettings::m_geneUIData);
}

const GeneUISettings::GeneUIData& GeneUISettings::Get(GeneType geneType) const {
    // Static because the method returns a reference: an ordinary local would be gone before the
    // caller could read it.
    static const GeneUIData none;
    const auto data = m_geneUIData.find(geneType);
    return data == m_geneUIData.end() ? none : data->second;
}
