#pragma once

/// Has the allocator keep what is freed for reuse, in one heap of huge pages where the system offers them. Touching
/// fresh memory a small page at a time is otherwise the largest cost of starting the game, above all in a virtual
/// machine. Call it before any thread is started.
void PrepareHeap();

/// Gives the heap's free pages back to the system. For after a load, when no more will be needed for a while.
void TrimHeap();
