// Lets the fuzzer be the pedal: every reply the link reads is cut from the
// input (a length byte, then that many bytes; length 0 is a timeout), so
// replies come short, long, with any CRC and any status. Every operation of
// the link must end with one of its results and never read or write outside
// its buffers.
//
//   fuzz_pedal_replies -max_total_time=60 corpus/fuzz_pedal_replies

#include "device/DiagnosticSink.h"
#include "device/Pedal.h"
#include "device/PedalGeometry.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/ScriptedTransport.h"

#include <vector>

namespace {

using calyra::fuzz::require;

class SilentDiagnostics final : public calyra::DiagnosticSink {
public:
    void write(const char*) override { }
};

// What an operation of the link may answer whatever the pedal sends: never
// a file's or the user's word.
void requireLinkResult(calyra::Status result)
{
    require(result == calyra::Status::ok || result == calyra::Status::transportFailure
        || result == calyra::Status::dataError);
}

void scriptReplies(calyra::test::ScriptedTransport& transport, const std::uint8_t* data, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = data[at++];
        const std::size_t taken = length < size - at ? length : size - at;
        transport.addReply(std::vector<std::uint8_t>(data + at, data + at + taken));
        at += taken;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    calyra::test::ScriptedTransport transport;
    scriptReplies(transport, data, size);
    SilentDiagnostics diagnostics;
    calyra::Pedal pedal(transport, diagnostics);
    pedal.link.initialise();
    require(pedal.link.openDevice() == calyra::PedalOpening::opened);

    calyra::DeviceInfo::Reply reply {};
    const calyra::ExchangeOutcome info = pedal.info.getPedalInfo(reply);
    requireLinkResult(info.result);
    require(info.bytesRead >= 0 && info.bytesRead <= 64);
    requireLinkResult(pedal.info.setFirmwareVersion(0x10, 3));

    calyra::ReadAllImage all {};
    calyra::UnreadTitles unreadTitles;
    const calyra::Status readAll = pedal.presets.readAllPresets(all, unreadTitles);
    requireLinkResult(readAll);
    require(unreadTitles.none() || readAll == calyra::Status::dataError);
    calyra::OnePresetImage one {};
    requireLinkResult(pedal.presets.readOnePreset(7, one));
    requireLinkResult(
        pedal.presets.writeOnePreset(7, one.data(), one.data() + calyra::PresetImageLayout::onePresetTitleOffset));
    calyra::SlotImage slots {};
    requireLinkResult(pedal.presets.readAllPresetsIntoSlots(slots));
    requireLinkResult(pedal.presets.writeAllPresets(slots));

    const std::vector<std::uint8_t> image(20 * 512, 0x5A);
    requireLinkResult(pedal.flash.eraseMcuApplication(2));
    requireLinkResult(pedal.flash.writeMcuApplication(image.data(), image.size(), 20));
    requireLinkResult(pedal.flash.verifyMcuApplication(image.data(), image.size(), 2));
    requireLinkResult(pedal.flash.eraseExternalFlash(calyra::PedalGeometry::efmPrototypeAddress, 1, 0));
    requireLinkResult(pedal.flash.eraseDspFlash(calyra::PedalGeometry::dspBootloaderAddress, 1));
    requireLinkResult(pedal.flash.writeDspFlash(image.data(), image.size(), 17, 0x06));
    requireLinkResult(pedal.flash.writeExternalFlash(image.data(), image.size(), 17, 0x0C));
    return 0;
}
