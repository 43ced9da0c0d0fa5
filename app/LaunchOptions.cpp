/*
 * Turns the command line into the settings the program starts with, or into a text that answers it
 * without a window. parse fills a LaunchOptions, or returns nothing and puts the reason in error
 * when a file option lacks its file. answerWithoutWindow looks for the help and version words on
 * its own, so neither needs the other to run first. No state is kept between calls.
 */
#include "app/LaunchOptions.h"

#include "product/BuildSettings.h"
#include "result/ExitCode.h"
#include "session/PedalTransport.h"

#include <algorithm>
#include <iterator>

namespace calyra {

namespace {

// The word after `option`: empty when the option is not given, false (with
// the reason in `error`) when it is given without its file.
bool fileAfter(const std::vector<std::string>& arguments, const std::string& option, const char* whatFile,
    std::optional<std::string>& file, std::string& error)
{
    // Only the first occurrence counts: with "--screenshot a.png --screenshot b.png" the file is
    // a.png.
    const auto found = std::find(arguments.begin(), arguments.end(), option);
    if (found == arguments.end())
        return true;
    // The end of the arguments is tested first, because there is no next word to look at when the
    // option comes last. An empty word counts as a missing file too.
    if (std::next(found) == arguments.end() || std::next(found)->empty()) {
        error = option + " needs " + whatFile;
        return false;
    }
    file = *std::next(found);
    return true;
}

} // namespace

std::optional<LaunchOptions> LaunchOptions::parse(const std::vector<std::string>& arguments, std::string& error)
{
    LaunchOptions options;
    // The two checks stop at the first failure, so error names one option even when both lack
    // their file. For "--screenshot" as the last word it reads "--screenshot needs the PNG file to
    // write".
    if (!fileAfter(arguments, "--screenshot", "the PNG file to write", options.screenshotFile, error)
        || !fileAfter(
            arguments, "--backup-file", "the backup file (.bkp) to stand in for the pedal", options.backupFile, error))
        return std::nullopt;
    // A backup file given on the command line wins over CALYRA_PEDAL=sim.
    options.simulate = !options.backupFile && PedalTransport::simulationRequested(arguments);
    options.editor = std::find(arguments.begin(), arguments.end(), "--editor") != arguments.end();
    // Two spellings set the same flag, hence a search with a condition in place of the plain find
    // used for "--editor".
    options.verbose = std::find_if(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument == "-v" || argument == "--verbose";
    }) != arguments.end();
    return options;
}

// The option list is written by hand, so an option added to parse needs its lines here. The exit
// statuses come from exitStatusText, which is given the codes to list.
std::string LaunchOptions::usage()
{
    return std::string("Usage: calyra [--simulate | --backup-file FILE.bkp] [--editor] [--screenshot FILE] [-v]\n"
                       "\n"
                       "The Velmora's desktop companion: connects to the pedal, backs up and\n"
                       "restores its presets and updates its firmware.\n"
                       "\n"
                       "Options:\n"
                       "  --simulate         talk to the simulated pedal (also CALYRA_PEDAL=sim)\n"
                       "  --backup-file FILE.bkp\n"
                       "                     edit a backup file's presets in the pedal's place: each\n"
                       "                     change is saved into the file at once\n"
                       "  --editor           open the window on its editor view\n"
                       "  --screenshot FILE  start, connect, save the window as a PNG, print the log\n"
                       "                     and quit\n"
                       "  -v, --verbose      the pedal link's and the editor's diagnostic lines on\n"
                       "                     standard error\n"
                       "  -h, --help         this text\n"
                       "  --version          the program's version\n"
                       "\n")
        + exitStatusText({ exitSuccess, exitFileError, exitFileWriteError, exitFileInUse, exitUsage, exitNoWindow })
        + "\n"
          "Environment:\n"
          "  CALYRA_PEDAL=sim     the simulated pedal, as with --simulate\n"
          "  CALYRA_FIRMWARE_URL  the https address the newest firmware is downloaded from\n"
          "  XDG_DATA_HOME        the folder of the program's data: backups go to its\n"
          "                       calyra/presets folder (default ~/.local/share)\n"
          "\n"
          "Files:\n"
          "  ~/.local/share/calyra/presets/\n"
          "                     backups and local presets (under $XDG_DATA_HOME where it\n"
          "                     is set)\n"
          "  ~/Orbelworks/Quarto/presets/presets.lst\n"
          "                     the sibling product's local preset list, read where it is\n"
          "  ~/Downloads/velmora-newest-firmware.fdt\n"
          "                     the downloaded firmware package\n";
}

std::optional<std::string> LaunchOptions::answerWithoutWindow(const std::vector<std::string>& arguments)
{
    // The first matching word decides: "--version --help" gives the version line. Nothing else is
    // checked, so "--help --screenshot" still gets the usage text, although parse would refuse it
    // for the missing file.
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return usage();
        if (argument == "--version")
            return std::string("calyra ") + buildVersionText + "\n";
    }
    // No value means that neither word was given and the caller has no text to print.
    return std::nullopt;
}

} // namespace calyra
