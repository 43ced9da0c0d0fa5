/*
 * Sets up a umockdev testbed, keeps the emulated pedals plugged into it, and supplies the
 * environment that points a program at its folder. The constructor makes the testbed, plugIn adds
 * pedals that share it and its lock, and the destructor takes both down.
 */
#include "tests/support/rig/PedalRig.h"

#include <umockdev.h>

#include <cstdlib>

namespace calyra::test {

namespace fs = std::filesystem;

PedalRig::PedalRig()
    : testbed(umockdev_testbed_new())
{
    gchar* root = umockdev_testbed_get_root_dir(testbed);
    rootFolder = root;
    g_free(root);
}

PedalRig::~PedalRig()
{
    // The pedals hold the testbed pointer, so they must go before it is released; left to member
    // destruction, they would go after.
    pedals.clear();
    // The testbed removes its folder when it goes.
    g_object_unref(testbed);
}

EmulatedPedal& PedalRig::plugIn()
{
    return plugIn(EmulatedPedal::Setup());
}

EmulatedPedal& PedalRig::plugIn(EmulatedPedal::Setup setup)
{
    // Each pedal has its own allocation, so references returned earlier stay valid when the vector
    // grows.
    pedals.push_back(std::make_unique<EmulatedPedal>(testbed, testbedLock, std::move(setup)));
    return *pedals.back();
}

std::vector<std::pair<std::string, std::string>> PedalRig::environment() const
{
    // AddressSanitizer wants its runtime first among the loaded libraries;
    // the preload library comes before it, which is harmless here.
    std::string sanitizerOptions = "verify_asan_link_order=0";
    // Given options stay in front: "a=1" becomes "a=1:verify_asan_link_order=0".
    if (const char* given = std::getenv("ASAN_OPTIONS"); given != nullptr && *given != '\0')
        sanitizerOptions = std::string(given) + ":" + sanitizerOptions;
    return {
        { "LD_PRELOAD", "libumockdev-preload.so.0" },
        { "UMOCKDEV_DIR", rootFolder.string() },
        { "ASAN_OPTIONS", sanitizerOptions },
    };
}

void PedalRig::openToEveryone()
{
    const auto everyone = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
        | fs::perms::others_exec;
    fs::permissions(rootFolder, everyone);
    const fs::path requests = rootFolder / "ioctl";
    fs::permissions(requests, fs::perms::all);
    const auto readWrite = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
        | fs::perms::group_write | fs::perms::others_read | fs::perms::others_write;
    // Only entries present at the call are changed, with permissions added to those they have.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(requests))
        fs::permissions(entry.path(), entry.is_directory() ? fs::perms::all : readWrite, fs::perm_options::add);
}

} // namespace calyra::test
