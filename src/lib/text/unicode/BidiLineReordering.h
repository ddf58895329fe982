#pragma once

#include "lib/text/unicode/BidiContext.h"

#include <span>
#include <vector>

namespace Ombrel::UI {

/// Turns the resolved levels of one line into the order in which its characters are drawn. Keep one and reuse it:
/// it holds on to its scratch space.
class BidiLineReordering {
public:
    /// `positions` are the line's characters as ascending positions of the context, leaving out whatever draws nothing;
    /// `lineEnd` is one past the line's last position. Fills `displayOrder` with indices into `positions`, left to
    /// right.
    void ResolveDisplayOrder(const BidiContext& context, std::span<const int> positions, int lineEnd,
                             int8_t paragraphLevel, std::vector<int>& displayOrder);

private:
    void CollectLineLevels(const BidiContext& context, std::span<const int> positions, int lineEnd,
                           int8_t paragraphLevel);
    void AppendRun(int start, int end, int step, int level, std::vector<int>& displayOrder) const;

    std::vector<int8_t> m_lineEmbeddingLevels;
};

}  // namespace Ombrel::UI
