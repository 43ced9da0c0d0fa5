#pragma once

#include "tests/support/TemporaryFolder.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace calyra::test {

// A system bus that takes every connection in and never answers a word, not
// even to the handshake: the program reaches it through
// DBUS_SYSTEM_BUS_ADDRESS for as long as it lives.
class SilentSystemBus {
public:
    SilentSystemBus()
    {
        const std::string socketPath = (folder.path / "bus").string();
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        if (socketPath.size() >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size() + 1);
        listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Connections wait in the backlog: the kernel completes them, and
        // nobody ever reads what they send.
        if (listening < 0 || ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
            || ::listen(listening, 16) != 0)
            return;
        ::setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + socketPath).c_str(), 1);
        listens = true;
    }
    ~SilentSystemBus()
    {
        ::unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        if (listening >= 0)
            ::close(listening);
    }
    SilentSystemBus(const SilentSystemBus&) = delete;
    SilentSystemBus& operator=(const SilentSystemBus&) = delete;

    bool running() const { return listens; }

private:
    TemporaryFolder folder;
    int listening = -1;
    bool listens = false;
};

} // namespace calyra::test
