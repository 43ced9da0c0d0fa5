#include "platform/DisplayAdapter.h"

#include <cstdio>

#if defined(_WIN32)
#include <dxgi.h>
#include <windows.h>
#else
#include <dlfcn.h>

#include <cstdlib>
#endif

namespace calyra::platform {

namespace {

constexpr const char* launchAborted = " Software launch will now abort.";

#if defined(_WIN32)
// dxgi.dll is loaded only for the question, so a system without it gets the
// program's own words rather than a loader's refusal.
DisplayAdapterProbe askDxgi()
{
    DisplayAdapterProbe probe;
    const HMODULE dxgi = LoadLibraryW(L"dxgi.dll");
    if (dxgi == nullptr) {
        probe.graphicsAvailable = false;
        probe.graphicsErrorCode = static_cast<long>(HRESULT_FROM_WIN32(GetLastError()));
        return probe;
    }
    using CreateFactoryFunction = HRESULT(WINAPI*)(REFIID, void**);
    const auto createFactory
        = reinterpret_cast<CreateFactoryFunction>(reinterpret_cast<void*>(GetProcAddress(dxgi, "CreateDXGIFactory")));
    IDXGIFactory* factory = nullptr;
    const HRESULT created = createFactory == nullptr
        ? HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND)
        : createFactory(__uuidof(IDXGIFactory), reinterpret_cast<void**>(&factory));
    if (FAILED(created) || factory == nullptr) {
        probe.graphicsAvailable = false;
        probe.graphicsErrorCode = static_cast<long>(created);
    } else {
        probe.adapterCount = 0;
        // Counting ends at the first index the factory does not answer for.
        IDXGIAdapter* adapter = nullptr;
        while (SUCCEEDED(factory->EnumAdapters(static_cast<UINT>(probe.adapterCount), &adapter))) {
            adapter->Release();
            ++probe.adapterCount;
        }
        factory->Release();
    }
    FreeLibrary(dxgi);
    return probe;
}
#else
// The window library loads the X11 library at run time and opens the display
// that DISPLAY names; where DISPLAY names none it tries ":0.0", and so does
// this question. Loading the library here too keeps the program free of a
// link to it.
DisplayServerProbe askDisplayServer()
{
    DisplayServerProbe probe;
    const char* named = std::getenv("DISPLAY");
    probe.displayName = named != nullptr ? named : "";
    const std::string tried = probe.displayName.empty() ? ":0.0" : probe.displayName;
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL);
    if (x11 == nullptr) {
        probe.answered = false;
        return probe;
    }
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    const auto openDisplay = reinterpret_cast<OpenDisplay>(dlsym(x11, "XOpenDisplay"));
    const auto closeDisplay = reinterpret_cast<CloseDisplay>(dlsym(x11, "XCloseDisplay"));
    void* display = openDisplay != nullptr && closeDisplay != nullptr ? openDisplay(tried.c_str()) : nullptr;
    probe.answered = display != nullptr;
    if (display != nullptr)
        closeDisplay(display);
    dlclose(x11);
    return probe;
}
#endif

std::string hexCode(long code)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08lX", static_cast<unsigned long>(code) & 0xFFFFFFFFul);
    return text;
}

} // namespace

DisplayAdapterProbe probeDisplayAdapters()
{
#if defined(_WIN32)
    return askDxgi();
#else
    return {};
#endif
}

DisplayServerProbe probeDisplayServer()
{
#if defined(_WIN32)
    return {};
#else
    return askDisplayServer();
#endif
}

std::optional<std::string> displayRefusal(const DisplayAdapterProbe& probe)
{
    if (!probe.graphicsAvailable)
        return "This software cannot draw its window: the system's graphics (DXGI) did not answer (error "
            + hexCode(probe.graphicsErrorCode) + ")." + launchAborted;
    if (probe.adapterCount == 0)
        return std::string("This software cannot draw its window: the system reports no display adapter.")
            + launchAborted;
    return std::nullopt;
}

std::optional<std::string> displayServerRefusal(const DisplayServerProbe& probe)
{
    if (probe.answered)
        return std::nullopt;
    return "calyra needs a display for its window, and "
        + (probe.displayName.empty() ? std::string("none is set (DISPLAY is empty)")
                                     : "the display \"" + probe.displayName + "\" does not answer")
        + ". calyra-cli works without a display." + launchAborted;
}

} // namespace calyra::platform
