/*
 * Gives a scene one place to reach both halves of a cat's looks: the gene visuals turn a gene into
 * indexes, and the cat visuals turn those into textures and meshes.
 */
#pragma once

#include "lib/core/Singleton.h"

class CatVisualsDatabase;
class GeneVisualsDatabase;

namespace Ombrel::AssetBundles {
class AssetBundlePreloadScope;
}

/// Holds the two assets that say what cats look like.
class VisualsDatabase : public Ombrel::Core::SceneSingleton<VisualsDatabase> {
public:
    static void Describe(Type<VisualsDatabase>& type);

    // Dereferences without a check, so the assets must be loaded first.
    const CatVisualsDatabase& GetCatVisualsDatabase() const { return *m_catVisualsDatabase; }
    const GeneVisualsDatabase& GetGeneVisualsDatabase() const { return *m_geneVisualsDatabase; }
    void PopulateAssetBundleScope(Ombrel::AssetBundles::AssetBundlePreloadScope& scope) const;

private:
    std::shared_ptr<CatVisualsDatabase> m_catVisualsDatabase;
    std::shared_ptr<GeneVisualsDatabase> m_geneVisualsDatabase;
};
