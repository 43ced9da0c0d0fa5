#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calyra {

// The per-user places the program reads and writes: the folder chain
// "Orbelworks/Calyra/presets" for backups, the local preset list of the
// sibling product, and the Downloads folder for firmware packages.
//
// HOMEDRIVE roots the chain where it is set (Windows); elsewhere the user's
// home directory does. USERPROFILE holds the Downloads folder where it is set;
// elsewhere it is home/Downloads.
class UserFolders {
public:
    struct Environment {
        std::optional<std::string> homeDrive;
        std::optional<std::string> userProfile;
        std::string home;

        // HOMEDRIVE, USERPROFILE and the user's home folder of this process.
        static Environment current();
    };

    explicit UserFolders(Environment environment);

    const std::string& perUserRoot() const { return root; }
    // The chain as the program forms it; the doubled slashes are harmless.
    std::string companyFolder() const;
    std::string applicationFolder() const;
    std::string presetFolder() const;
    std::string localPresetListFile() const;
    std::string downloadsFolder() const;
    // The program's own data that the user does not open as files: the
    // history of changes of each pedal.
    std::string dataFolder() const;
    // Backups the program makes before it overwrites presets, beside the
    // dated backups the user makes.
    std::string automaticBackupFolder() const;

    // Creates the missing folders of the chain, outermost first: all three when
    // the company folder is missing, else the application and preset folders
    // when the application folder is missing, else the preset folder alone.
    // Returns the folders it tried to create; creation errors are ignored, the
    // file operations in those folders report their own failures.
    std::vector<std::string> createPresetFolders() const;

private:
    std::string root;
    std::string downloads;
};

} // namespace calyra
