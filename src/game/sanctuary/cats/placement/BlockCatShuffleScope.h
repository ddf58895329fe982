#pragma once

/// While one of these is open, cats are not shuffled and the hero cat is not chosen anew.
class BlockCatShuffleScope {
public:
    BlockCatShuffleScope();
    BlockCatShuffleScope(const BlockCatShuffleScope&) = delete;
    BlockCatShuffleScope& operator=(const BlockCatShuffleScope&) = delete;
    ~BlockCatShuffleScope() { Dispose(); }

    /// Closes the scope early.
    void Dispose();

    static bool IsBlockingShuffle();
    /// For a reboot: forgets the scopes that are open.
    static void ResetCounter();

private:
    bool m_open = true;
};
