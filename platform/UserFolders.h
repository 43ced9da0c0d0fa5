#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calyra {

// The per-user places the program reads and writes: the folder for backups,
// the local preset list of the sibling product, and the Downloads folder for
// firmware packages.
//
// On Windows the backups go to the folder chain "Orbelworks/Calyra/presets",
// rooted at HOMEDRIVE where it is set and at the user's home folder
// elsewhere. On Linux the program's data lives where the desktop expects it,
// in $XDG_DATA_HOME/calyra (~/.local/share/calyra by default), with the
// backups in its "presets" folder: nothing of its own lands directly in the
// home folder. The sibling product's preset list is read where that product
// keeps it. USERPROFILE holds the Downloads folder where it is set; elsewhere
// it is home/Downloads.
class UserFolders {
public:
    enum class Layout {
        // Windows: HOMEDRIVE/Orbelworks/Calyra/presets.
        companyChain,
        // Linux: $XDG_DATA_HOME/calyra/presets.
        xdgBaseDirectories,
    };

    struct Environment {
        Environment(std::optional<std::string> drive, std::optional<std::string> profile, std::string homeFolder,
            std::optional<std::string> dataHome = std::nullopt, Layout folderLayout = Layout::companyChain)
            : homeDrive(std::move(drive))
            , userProfile(std::move(profile))
            , home(std::move(homeFolder))
            , xdgDataHome(std::move(dataHome))
            , layout(folderLayout)
        {
        }

        std::optional<std::string> homeDrive;
        std::optional<std::string> userProfile;
        std::string home;
        std::optional<std::string> xdgDataHome;
        Layout layout;

        // HOMEDRIVE, USERPROFILE, XDG_DATA_HOME, the user's home folder of
        // this process and the layout of this system.
        static Environment current();
    };

    explicit UserFolders(Environment environment);

    const std::string& perUserRoot() const { return root; }
    // The chain as the program forms it; the doubled slashes are harmless.
    // On Linux the data home stands where the company folder stands on Windows.
    std::string companyFolder() const;
    std::string applicationFolder() const;
    std::string presetFolder() const;
    // The sibling product's list where it keeps it; on Linux, where that
    // product has no list, the program's own list in its data folder.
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
    // when the application folder is missing, else the preset folder alone (on
    // Linux a missing data home is created with its missing parents first).
    // Returns the folders it tried to create; creation errors are ignored, the
    // file operations in those folders report their own failures.
    std::vector<std::string> createPresetFolders() const;

private:
    std::vector<std::string> folderChain() const;

    Layout layout;
    std::string home;
    // HOMEDRIVE or home on Windows; the data home on Linux.
    std::string root;
    std::string downloads;
};

} // namespace calyra
