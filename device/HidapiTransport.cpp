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

bool HidapiTransport::isAttached(std::uint16_t vendorId, std::uint16_t productId)
{
    hid_device_info* list = hid_enumerate(0, 0);
    bool found = false;
    for (const hid_device_info* entry = list; entry != nullptr && !found; entry = entry->next)
        found = entry->vendor_id == vendorId && entry->product_id == productId;
    hid_free_enumeration(list);
    return found;
}

bool HidapiTransport::open(std::uint16_t vendorId, std::uint16_t productId)
{
    close();
    device = hid_open(vendorId, productId, nullptr);
    return device != nullptr;
}

void HidapiTransport::close()
{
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
    return hid_read_timeout(device, report, capacity, timeoutMs);
}

const char* HidapiTransport::lastError()
{
    const wchar_t* text = hid_error(device);
    errorText.clear();
    if (text == nullptr)
        return errorText.c_str();
    std::mbstate_t state {};
    char converted[MB_LEN_MAX];
    for (; *text != L'\0'; ++text) {
        const std::size_t length = std::wcrtomb(converted, *text, &state);
        if (length == static_cast<std::size_t>(-1))
            errorText += '?';
        else
            errorText.append(converted, length);
    }
    return errorText.c_str();
}

} // namespace calyra
