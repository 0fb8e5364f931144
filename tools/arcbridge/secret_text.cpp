#include "secret_text.h"

#include <arcbridge/interface/host_text.h>

#include <cstring>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace cli {

void wipeMemory(void* data, std::size_t size) { explicit_bzero(data, size); }

void shieldProcessMemory() {
    // No core file, with the hard limit too, so nothing in the process raises it again.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // The limit does not hold when the system pipes cores to a crash reporter, which may keep
    // the memory all the same: a process that is not dumpable is never dumped. That also keeps
    // the user's other processes from tracing it or reading its memory, as ssh-agent does.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

SecretText::SecretText(SecretText&& other) noexcept : text_(std::move(other.text_)) { other.wipe(); }

SecretText& SecretText::operator=(SecretText&& other) noexcept {
    if (this != &other) {
        wipe();
        text_.swap(other.text_);
        other.wipe();
    }
    return *this;
}

void SecretText::wipe() { arcbridge::wipeSecret(text_); }

}  // namespace cli
