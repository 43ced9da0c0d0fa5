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

    // An automatic backup, named so that a pedal's backups sort by time:
    // "Velmora_A1B2C3_on_2023-12-14_at_15.50.07_before_restore.bkp". Only
    // letters, digits and '-' of the serial and the job are kept.
    static std::string automaticFileName(const std::string& serial, const std::tm& madeAt, const std::string& job);
    // The start every automatic backup of that pedal's name shares.
    static std::string automaticPrefix(const std::string& serial);

    // `path` with a number added before its extension: "x.bkp" -> "x_2.bkp".
    static std::filesystem::path numberedPath(const std::filesystem::path& path, int number);
};

} // namespace calyra
