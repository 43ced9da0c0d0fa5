#include "tests/support/rig/EmulatedPedal.h"

#include "device/PedalGeometry.h"

#include <umockdev.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <linux/hidraw.h>
#include <stdexcept>
#include <sys/ioctl.h>

namespace calyra::test {

namespace {

// 64-byte input and output reports without report IDs, in the vendor's own
// usage page, as the pedal describes itself.
constexpr const char* reportDescriptorHex = "0600ff0901a101"
                                            "19012940150026ff0075089540"
                                            "8102"
                                            "19012940150026ff0075089540"
                                            "9102"
                                            "c0";

constexpr std::chrono::milliseconds followerPeriod { 5 };

std::string hex4(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

} // namespace

EmulatedPedal::EmulatedPedal(UMockdevTestbed* bed, std::mutex& lock, Setup pedalSetup)
    : testbed(bed)
    , testbedLock(lock)
    , setup(std::move(pedalSetup))
    , simulated(setup.pedal)
{
    {
        std::lock_guard<std::mutex> state(stateLock);
        addToBus();
    }
    restartFollower = std::thread([this] { followRestarts(); });
}

EmulatedPedal::~EmulatedPedal()
{
    stopping = true;
    restartFollower.join();
    std::lock_guard<std::mutex> bed(testbedLock);
    for (UMockdevIoctlBase* handler : handlers)
        g_object_unref(handler);
}

void EmulatedPedal::unplug()
{
    std::lock_guard<std::mutex> state(stateLock);
    simulated.unplug();
    removeFromBus();
}

void EmulatedPedal::plugIn()
{
    std::lock_guard<std::mutex> state(stateLock);
    simulated.plugIn();
    if (!simulated.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).empty())
        addToBus();
}

bool EmulatedPedal::isOnBus() const
{
    std::lock_guard<std::mutex> state(stateLock);
    return onBus;
}

long EmulatedPedal::arrivalCount() const
{
    std::lock_guard<std::mutex> state(stateLock);
    return arrivals;
}

std::string EmulatedPedal::nodePath() const
{
    return "/dev/hidraw" + std::to_string(setup.slot);
}

std::filesystem::path EmulatedPedal::nodeFile() const
{
    gchar* root = umockdev_testbed_get_root_dir(testbed);
    const std::filesystem::path file = std::filesystem::path(root) / nodePath().substr(1);
    g_free(root);
    return file;
}

void EmulatedPedal::setNodeMode(mode_t mode)
{
    std::lock_guard<std::mutex> state(stateLock);
    nodeMode = mode;
    if (!onBus)
        return;
    std::lock_guard<std::mutex> bed(testbedLock);
    std::filesystem::permissions(nodeFile(), static_cast<std::filesystem::perms>(mode));
}

std::vector<EmulatedPedal::NodeReport> EmulatedPedal::nodeLog() const
{
    std::lock_guard<std::mutex> state(stateLock);
    return reports;
}

void EmulatedPedal::clearNodeLog()
{
    std::lock_guard<std::mutex> state(stateLock);
    reports.clear();
}

int EmulatedPedal::onIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void*)
{
    // hidapi asks for the report descriptor's size to know the node is a
    // hidraw node; it reads the descriptor itself from sysfs.
    if (umockdev_ioctl_client_get_request(client) == HIDIOCGRDESCSIZE) {
        UMockdevIoctlData* size
            = umockdev_ioctl_data_resolve(umockdev_ioctl_client_get_arg(client), 0, sizeof(int), nullptr);
        if (size != nullptr) {
            *reinterpret_cast<int*>(size->data) = static_cast<int>(std::string(reportDescriptorHex).size() / 2);
            g_object_unref(size);
            umockdev_ioctl_client_complete(client, 0, 0);
            return TRUE;
        }
    }
    umockdev_ioctl_client_complete(client, -1, ENOTTY);
    return TRUE;
}

int EmulatedPedal::onWrite(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    static_cast<EmulatedPedal*>(self)->write(client);
    return TRUE;
}

int EmulatedPedal::onRead(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    static_cast<EmulatedPedal*>(self)->read(client);
    return TRUE;
}

void EmulatedPedal::onConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    auto* pedal = static_cast<EmulatedPedal*>(self);
    std::lock_guard<std::mutex> state(pedal->stateLock);
    pedal->clientArrivals[client] = pedal->arrivals;
    pedal->simulated.openPath(pedal->simulated.devicePath());
}

void EmulatedPedal::onVanished(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self)
{
    auto* pedal = static_cast<EmulatedPedal*>(self);
    std::lock_guard<std::mutex> state(pedal->stateLock);
    pedal->clientArrivals.erase(client);
}

bool EmulatedPedal::clientIsCurrent(UMockdevIoctlClient* client) const
{
    const auto found = clientArrivals.find(client);
    return onBus && found != clientArrivals.end() && found->second == arrivals;
}

void EmulatedPedal::write(UMockdevIoctlClient* client)
{
    std::lock_guard<std::mutex> state(stateLock);
    UMockdevIoctlData* data = umockdev_ioctl_client_get_arg(client);
    const auto* bytes = data->data;
    const auto length = static_cast<std::size_t>(std::max(data->data_len, 0));
    // As the kernel answers a write to a pedal that has left: no such device.
    if (!clientIsCurrent(client)) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return;
    }
    const int written = simulated.write(bytes, length);
    // A restart the request asked for, or a cable pulled out, takes the
    // pedal off the bus at once.
    if (simulated.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).empty())
        removeFromBus();
    if (written < 0) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return;
    }
    log('W', bytes, static_cast<std::size_t>(written));
    umockdev_ioctl_client_complete(client, written, 0);
}

void EmulatedPedal::read(UMockdevIoctlClient* client)
{
    std::lock_guard<std::mutex> state(stateLock);
    // As the kernel answers a read of a pedal that has left: an I/O error.
    if (!clientIsCurrent(client)) {
        umockdev_ioctl_client_complete(client, -1, EIO);
        return;
    }
    UMockdevIoctlData* data = umockdev_ioctl_client_get_arg(client);
    const auto capacity = static_cast<std::size_t>(std::max(data->data_len, 0));
    const int received = simulated.read(data->data, capacity, 0);
    if (received < 0) {
        umockdev_ioctl_client_complete(client, -1, EIO);
        return;
    }
    // No reply yet: a node opened without O_NONBLOCK would wait in poll();
    // umockdev does not see poll(), so the read says "try again", which
    // hidapi takes for a timeout.
    if (received == 0) {
        umockdev_ioctl_client_complete(client, -1, EAGAIN);
        return;
    }
    log('R', data->data, static_cast<std::size_t>(received));
    umockdev_ioctl_client_complete(client, received, 0);
}

void EmulatedPedal::log(char direction, const std::uint8_t* bytes, std::size_t length)
{
    reports.push_back({ direction, std::vector<std::uint8_t>(bytes, bytes + length) });
}

std::string EmulatedPedal::usbPath() const
{
    return "/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(setup.slot + 1);
}

std::string EmulatedPedal::record() const
{
    const std::string port = std::to_string(setup.slot + 1);
    const std::string usb = usbPath();
    const std::string interface = usb + "/1-" + port + ":1.0";
    const std::string hidName = "0003:04D8:E6AD." + hex4(setup.slot + 1);
    const std::string hid = interface + "/" + hidName;
    const std::string hidraw = "hidraw" + std::to_string(setup.slot);
    const bool inApplication = simulated.mode() == PedalFirmware::Mode::application;
    const PedalMemory::SerialNumber stored = simulated.memorySnapshot().serialNumber;
    const std::string serial = inApplication ? std::string(stored.begin(), stored.end()) : std::string();
    const std::string product = inApplication ? "Velmora" : "Velmora Bootloader";

    std::string text;
    text += "P: " + usb + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_device\nE: PRODUCT=4d8/e6ad/100\n"
        + "A: idVendor=04d8\nA: idProduct=e6ad\nA: bcdDevice=0100\nA: manufacturer=Orbelworks\n"
        + "A: product=" + product + "\n" + (serial.empty() ? "" : "A: serial=" + serial + "\n")
        + "A: busnum=1\nA: devnum=" + std::to_string(setup.slot + 2) + "\n\n";
    text += "P: " + interface + "\nE: SUBSYSTEM=usb\nE: DEVTYPE=usb_interface\nE: INTERFACE=3/0/0\n"
        + "A: bInterfaceNumber=00\nA: bInterfaceClass=03\n\n";
    text += "P: " + hid + "\nE: SUBSYSTEM=hid\nE: HID_ID=0003:000004D8:0000E6AD\nE: HID_NAME=Orbelworks " + product
        + "\nE: HID_PHYS=usb-0000:00:14.0-" + port + "/input0\nE: HID_UNIQ=" + serial + "\n"
        + "H: report_descriptor=" + reportDescriptorHex + "\n\n";
    // A plain file, not umockdev's default pseudo-terminal, so that reads
    // reach the handler instead of waiting in poll().
    text += "P: " + hid + "/hidraw/" + hidraw + "\nN: " + hidraw + "=00\nE: SUBSYSTEM=hidraw\nE: DEVNAME=/dev/" + hidraw
        + "\nE: MAJOR=240\nE: MINOR=" + std::to_string(setup.slot) + "\nL: device=../../../" + hidName + "\n\n";
    return text;
}

void EmulatedPedal::addToBus()
{
    if (onBus)
        return;
    std::lock_guard<std::mutex> bed(testbedLock);
    GError* error = nullptr;
    if (!umockdev_testbed_add_from_string(testbed, record().c_str(), &error)) {
        const std::string why = error->message;
        g_error_free(error);
        throw std::runtime_error("the emulated pedal could not be added: " + why);
    }
    onBus = true;
    ++arrivals;

    // The handler outlives the node: umockdev keeps it for the node's path
    // across removals, and each arrival's node reaches it again.
    if (handlers.empty())
        attachHandler();
    if (nodeMode) {
        std::filesystem::permissions(nodeFile(), static_cast<std::filesystem::perms>(*nodeMode));
    }
}

bool EmulatedPedal::runsUnderPreload()
{
    const char* preloaded = std::getenv("LD_PRELOAD");
    return preloaded != nullptr && std::strstr(preloaded, "umockdev") != nullptr;
}

std::string EmulatedPedal::hidrawSysfsPath() const
{
    const std::string port = std::to_string(setup.slot + 1);
    return "/sys" + usbPath() + "/1-" + port + ":1.0/0003:04D8:E6AD." + hex4(setup.slot + 1) + "/hidraw/hidraw"
        + std::to_string(setup.slot);
}

void EmulatedPedal::removeFromBus()
{
    if (!onBus)
        return;
    onBus = false;
    // Children first: umockdev's removal of a parent leaves its children's
    // class links behind, and the pedal could not be added again.
    const std::string usb = "/sys" + usbPath();
    const std::string port = std::to_string(setup.slot + 1);
    const std::string interface = usb + "/1-" + port + ":1.0";
    const std::string hid = interface + "/0003:04D8:E6AD." + hex4(setup.slot + 1);
    std::lock_guard<std::mutex> bed(testbedLock);
    // What the kernel tells udev's listeners, the program's plug watch among
    // them. umockdev sends it only from a process under its preload library
    // (as it sends "add" for a device added there on its own).
    if (runsUnderPreload())
        umockdev_testbed_uevent(testbed, hidrawSysfsPath().c_str(), "remove");
    umockdev_testbed_remove_device(testbed, (hid + "/hidraw/hidraw" + std::to_string(setup.slot)).c_str());
    umockdev_testbed_remove_device(testbed, hid.c_str());
    umockdev_testbed_remove_device(testbed, interface.c_str());
    umockdev_testbed_remove_device(testbed, usb.c_str());
    // umockdev keeps the node of a device whose requests a handler takes; a
    // pedal that left has none.
    std::error_code ignored;
    std::filesystem::remove(nodeFile(), ignored);
}

void EmulatedPedal::attachHandler()
{
    UMockdevIoctlBase* handler = UMOCKDEV_IOCTL_BASE(g_object_new(UMOCKDEV_TYPE_IOCTL_BASE, nullptr));
    g_signal_connect(handler, "handle-ioctl", G_CALLBACK(onIoctl), this);
    g_signal_connect(handler, "handle-write", G_CALLBACK(onWrite), this);
    g_signal_connect(handler, "handle-read", G_CALLBACK(onRead), this);
    g_signal_connect(handler, "client-connected", G_CALLBACK(onConnected), this);
    g_signal_connect(handler, "client-vanished", G_CALLBACK(onVanished), this);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(testbed, nodePath().c_str(), handler, &error)) {
        const std::string why = error->message;
        g_error_free(error);
        g_object_unref(handler);
        throw std::runtime_error("the emulated pedal's node takes no requests: " + why);
    }
    handlers.push_back(handler);
}

void EmulatedPedal::followRestarts()
{
    while (!stopping) {
        std::this_thread::sleep_for(followerPeriod);
        std::lock_guard<std::mutex> state(stateLock);
        const bool attached = !simulated.attachedDevices(PedalGeometry::vendorId, PedalGeometry::productId).empty();
        if (onBus && !attached)
            removeFromBus();
        else if (!onBus && attached)
            addToBus();
    }
}

} // namespace calyra::test
