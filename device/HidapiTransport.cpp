/*
 * Reaches USB HID devices through hidapi: lists those that match, opens one by its path and passes
 * reports to and from it. The methods share one raw handle, null while closed; opening replaces it
 * and close() resets it. Wide text from hidapi is converted to multibyte strings before it leaves
 * the class.
 */
#include "device/HidapiTransport.h"

#include <hidapi/hidapi.h>

#include <climits>
#include <cwchar>

namespace calyra {

HidapiTransport::~HidapiTransport()
{
    close();
}

int HidapiTransport::initialise()
{
    return hid_init();
}

void HidapiTransport::release()
{
    close();
    hid_exit();
}

std::vector<AttachedDevice> HidapiTransport::attachedDevices(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<AttachedDevice> devices;
    hid_device_info* list = hid_enumerate(vendorId, productId);
    for (const hid_device_info* entry = list; entry != nullptr; entry = entry->next)
        if (entry->path != nullptr)
            devices.push_back({ entry->path, narrowed(entry->serial_number) });
    // The paths and serials were copied into strings above, so nothing in the result points into
    // the freed list.
    hid_free_enumeration(list);
    return devices;
}

bool HidapiTransport::openPath(const std::string& path)
{
    close();
    device = hid_open_path(path.c_str());
    return device != nullptr;
}

void HidapiTransport::close()
{
    // The check and the reset let close() run twice, as when release() comes before the
    // destructor.
    if (device != nullptr)
        hid_close(device);
    device = nullptr;
}

bool HidapiTransport::isOpen() const
{
    return device != nullptr;
}

int HidapiTransport::write(const std::uint8_t* report, std::size_t length)
{
    return hid_write(device, report, length);
}

int HidapiTransport::read(std::uint8_t* report, std::size_t capacity, int timeoutMs)
{
    // hidapi answers 0 when the time runs out and -1 when the read fails.
    return hid_read_timeout(device, report, capacity, timeoutMs);
}

const char* HidapiTransport::lastError()
{
    errorText = narrowed(hid_error(device));
    return errorText.c_str();
}

std::string HidapiTransport::narrowed(const wchar_t* text)
{
    std::string result;
    if (text == nullptr)
        return result;
    std::mbstate_t state {};
    char converted[MB_LEN_MAX];
    for (; *text != L'\0'; ++text) {
        const std::size_t length = std::wcrtomb(converted, *text, &state);
        // A character the C locale cannot encode becomes '?'.
        if (length == static_cast<std::size_t>(-1))
            result += '?';
        else
            result.append(converted, length);
    }
    return result;
}

} // namespace calyra
