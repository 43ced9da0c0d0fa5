/*
 * Builds the names of backup files from a time, a serial and a job, without touching the disk.
 */
#include "presets/BackupNaming.h"

#include <cctype>
#include <cstdio>

namespace calyra {

namespace {

std::string fileWord(const std::string& text)
{
    std::string word;
    // Each rejected byte becomes one '_', so "a b/c" gives "a_b_c". The cast is needed because
    // isalnum is undefined for negative values, which a plain char can hold.
    for (const char c : text)
        word += std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' ? c : '_';
    return word;
}

} // namespace

std::string BackupNaming::automaticPrefix(const std::string& serial)
{
    return "Velmora_" + fileWord(serial) + "_on_";
}

std::string BackupNaming::automaticFileName(const std::string& serial, const std::tm& madeAt, const std::string& job)
{
    char when[64];
    // tm counts years from 1900 and months from 0, so 123 and 11 print as 2023-12. Dots separate
    // the time because Windows allows no colon in a file name.
    std::snprintf(when, sizeof when, "%04d-%02d-%02d_at_%02d.%02d.%02d", madeAt.tm_year + 1900, madeAt.tm_mon + 1,
        madeAt.tm_mday, madeAt.tm_hour, madeAt.tm_min, madeAt.tm_sec);
    return automaticPrefix(serial) + when + "_before_" + fileWord(job) + ".bkp";
}

std::string BackupNaming::datedFileName(const std::tm& confirmedAt)
{
    char name[96];
    std::snprintf(name, sizeof name, "Velmora_Backup_on_%02d-%02d-%04d_at_%02d.%02d.%02d.bkp", confirmedAt.tm_mon + 1,
        confirmedAt.tm_mday, confirmedAt.tm_year + 1900, confirmedAt.tm_hour, confirmedAt.tm_min, confirmedAt.tm_sec);
    return name;
}

std::filesystem::path BackupNaming::datedPath(const std::filesystem::path& presetFolder, const std::tm& confirmedAt)
{
    return presetFolder / datedFileName(confirmedAt);
}

std::filesystem::path BackupNaming::numberedPath(const std::filesystem::path& path, int number)
{
    std::filesystem::path result = path;
    // Only the last dot starts the extension, so a name ending in "15.50.07.bkp" becomes
    // "15.50.07_2.bkp".
    result.replace_filename(path.stem().string() + "_" + std::to_string(number) + path.extension().string());
    return result;
}

} // namespace calyra
