/*
 * Keeps one hidapi device handle behind the Transport interface, so callers reach the USB device
 * without including hidapi.
 */
#pragma once

#include "device/Transport.h"

#include <string>

struct hid_device_;

namespace calyra {

// The real pedal, through hidapi's hidraw backend.
class HidapiTransport final : public Transport {
public:
    HidapiTransport() = default;
    ~HidapiTransport() override;
    // The destructor closes the handle, so a copy would close it a second time.
    HidapiTransport(const HidapiTransport&) = delete;
    HidapiTransport& operator=(const HidapiTransport&) = delete;

    int initialise() override;
    void release() override;
    std::vector<AttachedDevice> attachedDevices(std::uint16_t vendorId, std::uint16_t productId) override;
    bool openPath(const std::string& path) override;
    void close() override;
    bool isOpen() const override;
    int write(const std::uint8_t* report, std::size_t length) override;
    int read(std::uint8_t* report, std::size_t capacity, int timeoutMs) override;
    const char* lastError() override;

private:
    static std::string narrowed(const wchar_t* text);

    hid_device_* device = nullptr;
    // Holds the text lastError() points to, which is good until the next lastError() call or the
    // object's end.
    std::string errorText;
};

} // namespace calyra
