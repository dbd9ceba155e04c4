#include "app/startup.h"
#include "ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the user's session gives no bus, libdbus would autolaunch one for the toolkit
// (with dbus-x11 installed): a daemon that outlives the program, and a file under
// ~/.dbus. An address of a kind libdbus does not know fails every connection at once and
// quietly, so the toolkit runs without a bus, as it does where no daemon can be started.
void StayOffAMissingSessionBus() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address != nullptr && *address != '\0') {
        return;
    }
    // libdbus finds the user's bus there on its own (systemd's user bus).
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat status {};
        if (stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) &&
            status.st_uid == getuid()) {
            return;
        }
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
}

} // namespace

int main() {
    StayOffAMissingSessionBus();
    try {
        return RunProgram();
    } catch (const StartFailure& failure) {
        std::fprintf(stderr, "velbor: %s\n", failure.what());
        return 1;
    }
}
