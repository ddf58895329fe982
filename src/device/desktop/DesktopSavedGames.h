#pragma once

#include <memory>

#include "device/ISavedGames.h"
#include "engine/base/Files.h"

namespace Device {

/// Saved games as files in a folder per platform player. The folder lies outside the data folder, so that two installs
/// signed in to one account share their saved games as two phones would.
class DesktopSavedGames final : public ISavedGames {
public:
    static DesktopSavedGames& Instance();
    /// `$VELMORA_SAVED_GAMES`, or else a folder next to the data folder.
    static Files::Path Folder();

    bool IsSignedIn() const override;
    void Open(const std::string& name, OnConflict conflict, std::function<void(Status, Metadata)> opened) override;
    void Read(const Metadata& game, std::function<void(Status, std::string)> read) override;
    void Commit(const Metadata& game, const Update& update, const std::string& data,
                std::function<void(Status, Metadata)> committed) override;
    void FetchAll(std::function<void(Status, std::vector<Metadata>)> fetched) override;
    void Delete(const Metadata& game) override;
    void ShowPicker(const PickerOptions& options, std::function<void(PickStatus, Metadata)> picked) override;

    /// Switches for trying out what a phone does: no player, and a service that fails every request.
    void SetSignedIn(bool signedIn) { m_signedIn = signedIn; }
    void SetFailing(bool failing) { m_failing = failing; }

private:
    Files::Path PlayerFolder() const;
    bool Usable() const { return IsSignedIn() && !m_failing; }

    class Picker;
    std::shared_ptr<Picker> m_picker;
    bool m_signedIn = true;
    bool m_failing = false;
};

}  // namespace Device
