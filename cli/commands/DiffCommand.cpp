/*
 * Brings both files into one shape, a list of presets, whatever their format, then compares the
 * lists position by position and prints one line for each changed key. The first file that fails
 * to load ends the command. Loading tries the formats in a fixed order, backup, JSON, record, and
 * the first that fits decides.
 */
#include "cli/commands/DiffCommand.h"

#include "cli/RecordFile.h"
#include "files/RegularFile.h"
#include "presets/BackupFile.h"
#include "presets/PresetDifferences.h"
#include "presets/PresetJson.h"
#include "presets/PresetTitleText.h"
#include "result/ExitCode.h"

namespace calyra {

namespace {

// One side of the comparison: a backup's 64 presets, or one preset.
struct PresetSource {
    // One entry for a single preset, BackupLayout::presetCount entries in slot order for a backup.
    std::vector<PresetJson::Preset> presets;
    bool backup = false;
};

void takeBackup(const BackupBody& body, PresetSource& source)
{
    source.backup = true;
    for (int preset = 0; preset < BackupLayout::presetCount; ++preset)
        source.presets.push_back({ PresetRecord(body.data() + BackupLayout::slotOffset(preset)),
            PresetTitleText::at(body.data() + BackupLayout::titleSlotOffset(preset)) });
}

// A backup is known by its magic, a preset in JSON by its name; any other
// file must be a record.
Outcome load(const std::string& file, PresetSource& source)
{
    if (const Outcome regular = checkRegularFile(file); !regular.succeeded())
        return regular;
    const Expected<BackupBody> backup = BackupFile::read(file);
    // A system error ends the search here with the file's name added; any other failure only means
    // that the next format gets its turn.
    if (backup.outcome().fileFault() == FileFault::systemError)
        return backup.outcome().within(file);
    if (backup.succeeded()) {
        takeBackup(backup.value(), source);
        return Outcome::success();
    }
    if (PresetJson::isJsonFile(file)) {
        Expected<PresetJson::Preset> read = PresetJson::read(file);
        source.presets.push_back(std::move(read.value()));
        return read.outcome();
    }
    PresetJson::Preset preset;
    const Outcome read = RecordFile::read(file, preset.record);
    source.presets.push_back(preset);
    return read;
}

std::string shown(const std::string& value)
{
    return value.empty() ? "(none)" : value;
}

} // namespace

int DiffCommand::run(const std::vector<std::string>& arguments, std::FILE* out)
{
    PresetSource sides[2];
    for (int side = 0; side < 2; ++side) {
        if (const Outcome loaded = load(arguments[static_cast<std::size_t>(side)], sides[side]); !loaded.succeeded()) {
            std::fprintf(stderr, "calyra-cli: %s\n", loaded.context().c_str());
            return exitCodeFor(loaded.statusNow());
        }
    }
    // The loop below takes its count from the first side and uses it to index the second. Equal
    // kinds mean equal counts; a backup against one preset would read past the end of the shorter
    // list.
    if (sides[0].backup != sides[1].backup) {
        std::fputs("calyra-cli: diff compares a backup with a backup, or one preset with another "
                   "(calyra-cli help diff)\n",
            stderr);
        return exitUsage;
    }
    bool differ = false;
    for (std::size_t preset = 0; preset < sides[0].presets.size(); ++preset) {
        // Presets count from 1 for the user, so index 2 prints as "preset 3: "; a single preset
        // gets no prefix.
        const std::string where = sides[0].backup ? "preset " + std::to_string(preset + 1) + ": " : "";
        for (const auto& change : PresetDifferences::between(sides[0].presets[preset], sides[1].presets[preset])) {
            std::fprintf(out, "%s%s: %s -> %s\n", where.c_str(), change.key.c_str(), shown(change.before).c_str(),
                shown(change.after).c_str());
            differ = true;
        }
    }
    return differ ? exitDifferent : exitSuccess;
}

} // namespace calyra
