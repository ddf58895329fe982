#pragma once

#include <string>
#include <string_view>

/// The QA menu as a scene with just what it needs, and the given page objects (YAML list items, each at the indent
/// of "- ") as its pages. The first page should hold the page-button template, `Template`.
inline std::string DebugMenuScene(std::string_view pages) {
    std::string scene = R"(
name: DebugMenuPopup
components:
  - DebugMenuPopup:
      menu: Menu
      solvaneIDText: SolvaneID
      versionInfoText: Version
      abVersionsText: ABVersions
      clearProfileButtonText: ClearLabel
      randomiseSanctuaryButtonText: RandomiseLabel
      profileClearedUI: ProfileCleared
      snapshotLoadedUI: SnapshotLoaded
      confirmationPopup: Confirmation
      pages: Pages
      pageButtonTemplate: Template
children:
  - name: Menu
    children:
      - {name: SolvaneID, components: [SmartText]}
      - {name: Version, components: [SmartText]}
      - {name: ABVersions, components: [SmartText]}
      - {name: ClearLabel, components: [SmartText]}
      - {name: RandomiseLabel, components: [SmartText]}
      - name: Pages
        children:
)";
    // Each page goes in under Pages.
    std::size_t start = 0;
    while (start < pages.size()) {
        const std::size_t end = std::min(pages.find('\n', start), pages.size());
        if (end > start) scene += "          " + std::string(pages.substr(start, end - start)) + "\n";
        start = end + 1;
    }
    scene +=
        R"(      - {name: Confirmation, components: [DebugConfirmationPopup: {text: Question}], children: [{name: Question, components: [SmartText]}]}
  - {name: ProfileCleared}
  - {name: SnapshotLoaded}
)";
    return scene;
}
