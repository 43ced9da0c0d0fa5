#include "presets/BackupNaming.h"

#include <cstdio>

namespace calyra {

std::string BackupNaming::datedFileName(const std::tm& confirmedAt)
{
    char name[96];
    std::snprintf(name, sizeof name, "Velmora_Backup_on_%02d-%02d-%04d_at_%02d.%02d.%02d.bkp",
                  confirmedAt.tm_mon + 1, confirmedAt.tm_mday, confirmedAt.tm_year + 1900,
                  confirmedAt.tm_hour, confirmedAt.tm_min, confirmedAt.tm_sec);
    return name;
}

std::filesystem::path BackupNaming::datedPath(const std::filesystem::path& presetFolder, const std::tm& confirmedAt)
{
    return presetFolder / datedFileName(confirmedAt);
}

std::filesystem::path BackupNaming::numberedPath(const std::filesystem::path& path, int number)
{
    std::filesystem::path result = path;
    result.replace_filename(path.stem().string() + "_" + std::to_string(number) + path.extension().string());
    return result;
}

} // namespace calyra
