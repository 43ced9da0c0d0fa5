#include "device/PedalGeometry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace calyra {
namespace {

// The files installed beside the programs find the pedal by its vendor and
// product ids, each in its own spelling: they must name the ids the link
// opens, or a user is let at another device and not at the pedal.
struct IdentityFile {
    const char* name;
    const char* path;
    // A printf format taking the vendor id, then the product id.
    const char* spelling;
};

void PrintTo(const IdentityFile& file, std::ostream* os)
{
    *os << file.name;
}

class PedalIdentityFiles : public ::testing::TestWithParam<IdentityFile> { };

TEST_P(PedalIdentityFiles, NameTheIdsTheLinkOpens)
{
    const IdentityFile& file = GetParam();
    std::ifstream in(std::string(CALYRA_SOURCE_DIR) + "/" + file.path);
    ASSERT_TRUE(in) << file.path;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    char expected[128] = {};
    std::snprintf(expected, sizeof expected, file.spelling, unsigned { PedalGeometry::vendorId },
        unsigned { PedalGeometry::productId });
    EXPECT_NE(text.find(expected), std::string::npos) << file.path << " lacks " << expected;
}

INSTANTIATE_TEST_SUITE_P(PedalGeometry, PedalIdentityFiles,
    ::testing::Values(IdentityFile { "UdevRule", "packaging/udev/60-velmora-pedal.rules",
                          "ATTRS{idVendor}==\"%04x\", ATTRS{idProduct}==\"%04x\"" },
        IdentityFile {
            "AppStreamModalias", "packaging/desktop/org.orbelworks.Calyra.metainfo.xml.in", "usb:v%04Xp%04X*" }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
