/*
 * Collects the arrivals and departures of HID devices behind one small interface, with a
 * SystemWatch chosen at build time for Windows, libudev or neither. The constructor sets up the
 * watch, and takeChanges then drains what the system has queued since the last call. If the setup
 * fails, the object still works: watching() is false and takeChanges() gives an empty list. On
 * Windows the same thread must create, ask and destroy the watch, since a window's messages go to
 * the thread that made it.
 */
#include "platform/PedalPlugWatch.h"

#if defined(_WIN32)
#include <windows.h>

#include <dbt.h>
#elif defined(CALYRA_HAVE_LIBUDEV)
#include <libudev.h>

#include <cstring>
#endif

namespace calyra::platform {

#if defined(_WIN32)

namespace {

// The HID device interface class: every HID device, the pedal among them.
const GUID hidInterfaceClass = { 0x4D1E55B2, 0xF16F, 0x11CF, { 0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30 } };
constexpr const wchar_t* windowClassName = L"CalyraPedalPlugWatch";

} // namespace

// The window keeps a plain pointer to this object, so it must stay at one address until the window
// is destroyed.
struct PedalPlugWatch::SystemWatch {
    HWND window = nullptr;
    HDEVNOTIFY notification = nullptr;
    std::vector<Change> changes;

    static LRESULT CALLBACK receive(HWND window, UINT message, WPARAM event, LPARAM detail)
    {
        // Null for the messages that arrive while CreateWindowExW is still running, before the
        // constructor stores the pointer.
        auto* watch = reinterpret_cast<SystemWatch*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        // Some device events carry no detail at all, and only with a header of the interface type
        // is the event one of those registered for.
        if (watch != nullptr && message == WM_DEVICECHANGE && detail != 0
            && reinterpret_cast<const DEV_BROADCAST_HDR*>(detail)->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
            if (event == DBT_DEVICEARRIVAL)
                watch->changes.push_back(Change::arrived);
            else if (event == DBT_DEVICEREMOVECOMPLETE)
                watch->changes.push_back(Change::left);
        }
        return DefWindowProcW(window, message, event, detail);
    }

    SystemWatch()
    {
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = receive;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = windowClassName;
        // For a second watch in the same process this fails because the class exists already, and
        // the window is then made from that class.
        RegisterClassExW(&windowClass);
        window = CreateWindowExW(
            0, windowClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, nullptr);
        if (window == nullptr)
            return;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        DEV_BROADCAST_DEVICEINTERFACE_W filter {};
        filter.dbcc_size = sizeof filter;
        filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
        filter.dbcc_classguid = hidInterfaceClass;
        // A message-only window gets no broadcasts, so device events reach it through this
        // registration alone.
        notification = RegisterDeviceNotificationW(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    }

    ~SystemWatch()
    {
        // The registration goes first, while the window it names still exists.
        if (notification != nullptr)
            UnregisterDeviceNotification(notification);
        if (window != nullptr)
            DestroyWindow(window);
    }

    bool watching() const { return notification != nullptr; }

    std::vector<Change> take()
    {
        // Messages sent to the window reach receive() inside PeekMessageW itself; posted ones are
        // returned and dispatched here. Either way the changes are in the list before it is taken.
        MSG message;
        while (window != nullptr && PeekMessageW(&message, window, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        std::vector<Change> taken;
        // The swap leaves the list empty, so no change is told twice.
        taken.swap(changes);
        return taken;
    }
};

#elif defined(CALYRA_HAVE_LIBUDEV)

struct PedalPlugWatch::SystemWatch {
    udev* context = udev_new();
    udev_monitor* monitor = nullptr;

    SystemWatch()
    {
        if (context == nullptr)
            return;
        // "udev" gives events after the udev daemon has applied its rules, so a device told as
        // arrived already has the access rights those rules give. "kernel" would tell of it
        // earlier.
        monitor = udev_monitor_new_from_netlink(context, "udev");
        if (monitor == nullptr)
            return;
        // The monitor's socket never blocks: asking with nothing new returns at once.
        if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0
            || udev_monitor_enable_receiving(monitor) < 0) {
            // A monitor that cannot receive is dropped, because watching() and take() go by the
            // null pointer.
            udev_monitor_unref(monitor);
            monitor = nullptr;
        }
    }

    ~SystemWatch()
    {
        if (monitor != nullptr)
            udev_monitor_unref(monitor);
        if (context != nullptr)
            udev_unref(context);
    }

    bool watching() const { return monitor != nullptr; }

    std::vector<Change> take()
    {
        std::vector<Change> changes;
        if (monitor == nullptr)
            return changes;
        // Each device received is a reference of our own, given back at the end of the round.
        // Actions other than "add" and "remove", such as "change", are passed over.
        while (udev_device* device = udev_monitor_receive_device(monitor)) {
            const char* action = udev_device_get_action(device);
            if (action != nullptr && std::strcmp(action, "add") == 0)
                changes.push_back(Change::arrived);
            else if (action != nullptr && std::strcmp(action, "remove") == 0)
                changes.push_back(Change::left);
            udev_device_unref(device);
        }
        return changes;
    }
};

#else

// A system without libudev: nothing is watched, and "Connect" does it all.
struct PedalPlugWatch::SystemWatch {
    bool watching() const { return false; }
    std::vector<Change> take() { return {}; }
};

#endif

PedalPlugWatch::PedalPlugWatch()
    : system(std::make_unique<SystemWatch>())
{
}

// Defined here, where SystemWatch is a complete type, as unique_ptr needs it to be for deleting.
PedalPlugWatch::~PedalPlugWatch() = default;

bool PedalPlugWatch::watching() const
{
    return system->watching();
}

std::vector<PedalPlugWatch::Change> PedalPlugWatch::takeChanges()
{
    return system->take();
}

} // namespace calyra::platform
