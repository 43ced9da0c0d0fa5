#include "platform/DisplayAdapter.h"

#include <cstdio>

#if defined(_WIN32)
#include <dxgi.h>
#include <windows.h>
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

} // namespace calyra::platform
