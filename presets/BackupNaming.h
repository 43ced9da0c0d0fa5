#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace calyra {

// Names of backup files: the time at which the user confirmed the backup,
// e.g. "Velmora_Backup_on_12-14-2023_at_15.50.07.bkp".
class BackupNaming {
public:
    static std::string datedFileName(const std::tm& confirmedAt);

    // The dated name in the preset folder.
    static std::filesystem::path datedPath(const std::filesystem::path& presetFolder, const std::tm& confirmedAt);

    // `path` with a number added before its extension: "x.bkp" -> "x_2.bkp".
    static std::filesystem::path numberedPath(const std::filesystem::path& path, int number);
};

} // namespace calyra
