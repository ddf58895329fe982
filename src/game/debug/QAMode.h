#pragma once

/// Whether this run is a QA run (`velmora --qa`): only then do the debug menu, its hotkeys and the soak test exist, and
/// does the game's own server answer its admin operations. A player's run has none of them.
namespace QAMode {

bool IsOn();
void Set(bool on);

}  // namespace QAMode
