/*
 * Counts the open scopes in one shared counter, so nested scopes go on blocking until the last is
 * closed.
 */
#include "game/sanctuary/cats/placement/BlockCatShuffleScope.h"

#include <utility>

#include "engine/base/Statics.h"

namespace {

Resettable<int> s_blockShuffleCount;

}  // namespace

BlockCatShuffleScope::BlockCatShuffleScope() {
    ++*s_blockShuffleCount;
}

void BlockCatShuffleScope::Dispose() {
    // The flag makes a second Dispose, such as the destructor's, do nothing; the check keeps the
    // count from falling below zero after ResetCounter.
    if (std::exchange(m_open, false) && IsBlockingShuffle()) --*s_blockShuffleCount;
}

bool BlockCatShuffleScope::IsBlockingShuffle() {
    return *s_blockShuffleCount > 0;
}

void BlockCatShuffleScope::ResetCounter() {
    *s_blockShuffleCount = 0;
}
