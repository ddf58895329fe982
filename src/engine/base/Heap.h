#pragma once

/// Has the allocator keep what is freed for reuse, in one heap of huge pages where the system offers them. Touching
/// fresh memory a small page at a time is otherwise the largest cost of starting the game, above all in a virtual
/// machine. Call it before any thread is started.
void PrepareHeap();
