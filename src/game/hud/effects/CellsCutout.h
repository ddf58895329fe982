#pragma once

#include <vector>

#include "engine/canvas/graphics/MeshEffects.h"

class ScrollView;

/// Leaves out of its graphic, the sunken area under a list, what the list's cells hide with their opaque centres, as
/// far as the list shows them: a scroll then fills each pixel under a card once instead of twice. A cell counts while
/// it is drawn opaque, neither faded nor under a list's fading edge.
class CellsCutout : public AMeshEffect {
public:
    static void Describe(Type<CellsCutout>& type);
    void ModifyMesh(Mesh& mesh) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnWillRender();
    /// Each shown cell's opaque part in this graphic's space.
    std::vector<Rect> Holes() const;

    Handle<ScrollView> m_list;
    std::vector<Rect> m_cut;
};
