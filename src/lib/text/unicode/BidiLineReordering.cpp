#include "lib/text/unicode/BidiLineReordering.h"

#include <algorithm>

namespace Ombrel::UI {

void BidiLineReordering::ResolveDisplayOrder(const BidiContext& context, std::span<const int> positions, int lineEnd,
                                             int8_t paragraphLevel, std::vector<int>& displayOrder) {
    CollectLineLevels(context, positions, lineEnd, paragraphLevel);
    displayOrder.clear();
    AppendRun(0, static_cast<int>(positions.size()), +1, 0, displayOrder);
}

/// Separators, and the white space before them or at the end of the line, fall back to the paragraph's level.
void BidiLineReordering::CollectLineLevels(const BidiContext& context, std::span<const int> positions, int lineEnd,
                                           int8_t paragraphLevel) {
    m_lineEmbeddingLevels.clear();
    int whitespaceBefore = 0;
    for (const int position : positions) {
        const BidiType type = context.OriginalTypes[position];
        m_lineEmbeddingLevels.push_back(context.EmbeddingLevels[position]);
        if (type == BidiType::B || type == BidiType::S || (type == BidiType::WS && position == lineEnd - 1)) {
            std::fill(m_lineEmbeddingLevels.end() - whitespaceBefore - 1, m_lineEmbeddingLevels.end(), paragraphLevel);
        }
        whitespaceBefore = type == BidiType::WS ? whitespaceBefore + 1 : 0;
    }
}

/// Visits [start, end) in the direction of `step`. Each stretch above `level` is a nested run, visited the other way.
void BidiLineReordering::AppendRun(int start, int end, int step, int level, std::vector<int>& displayOrder) const {
    for (int i = start; i != end;) {
        if (m_lineEmbeddingLevels[i] <= level) {
            displayOrder.push_back(i);
            i += step;
            continue;
        }
        int nestedEnd = i;
        while (nestedEnd != end && m_lineEmbeddingLevels[nestedEnd] != level) {
            nestedEnd += step;
        }
        AppendRun(nestedEnd - step, i - step, -step, level + 1, displayOrder);
        i = nestedEnd;
    }
}

}  // namespace Ombrel::UI
