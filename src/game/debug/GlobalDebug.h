#pragma once

#include <string>
#include <vector>

#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

/// The QA run's hotkeys, for the whole run: the keypad's plus runs time ten times faster while held and its minus
/// halves it or sets it back; the square brackets step through the languages; four fingers, or Ctrl+Shift+D, open the
/// debug menu. In a player's run it destroys itself as it is created.
class GlobalDebug : public Component {
public:
    static constexpr std::string_view OpenKey = "D";

    static void Describe(Type<GlobalDebug>& type);
    static Handle<GlobalDebug> Instance();

    void UpdateSpeedUpDebug();
    void UpdateLanguageToggle();
    /// Whether a language change is under way.
    bool IsChangingLanguage() const { return m_changeLanguageCoroutine && !m_changeLanguageCoroutine->IsComplete(); }
    int CurrentLanguageIndex() const { return m_currentLanguageIdx; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnUpdate() override;

private:
    Routine ChangeLanguage(std::string key);
    void OpenMenuOnGesture();
    /// The boot is over and the first view after it takes touches.
    bool GameHasSettled() const;

    int m_currentLanguageIdx = 0;
    std::vector<std::string> m_availableLanguages;
    RoutineHandle m_changeLanguageCoroutine;
    bool m_menuRequested = false;
    bool m_openOnceLoaded = false;
};
