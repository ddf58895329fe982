/*
 * Binds the two visuals assets to their content keys, both required, and passes preloading on to
 * the `CatVisualsDatabase`, the one of the two that names an asset bundle.
 */
#include "game/model/cats/VisualsDatabase.h"

#include "engine/assets/Type.h"
#include "game/model/cats/CatVisualsDatabase.h"
#include "game/model/cats/GeneVisualsDatabase.h"

VELMORA_TYPE(VisualsDatabase)

void VisualsDatabase::Describe(Type<VisualsDatabase>& type) {
    type.Required("catVisualsDatabase", &VisualsDatabase::m_catVisualsDatabase)
        .Required("geneVisualsDatabase", &VisualsDatabase::m_geneVisualsDatabase);
}

void VisualsDatabase::PopulateAssetBundleScope(Ombrel::AssetBundles::AssetBundlePreloadScope& scope) const {
    m_catVisualsDatabase->PopulateAssetBundleScope(scope);
}
