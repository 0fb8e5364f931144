// What a damaged archive still gives up. The library refuses a damaged run as a whole and names
// only the first damaged entry, but it keeps the sound entries of a run over chosen ones; so
// runs over halves of the entries, split again wherever damage remains, bring out every sound
// entry and find each damaged one, in a number of runs that grows with the damage, not with the
// archive.
#pragma once

#include "hostkit/failure_messages.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace hostkit {

// One run's end: stopped (the user asked it to stop), or its first failure, if any.
struct RunEnd {
    bool stopped = false;
    std::optional<Failure> failure;
};

struct Recovered {
    std::vector<std::uint32_t> damaged;  // sorted
    std::vector<Failure> otherFailures;  // of entries that failed alone for their own reason
    bool stopped = false;
};

// Extracts what is sound among items (in the order given) by running run over halves.
// encrypted tells whether an item is encrypted: damage in an encrypted entry reads as a wrong
// password until another encrypted entry has come out whole with the password, so the entries
// refused so are damaged once one has; otherwise the first refusal is one other failure.
// passwordGiven: the runs read the archive with a password.
Recovered recoverSoundEntries(const std::vector<std::uint32_t>& items,
                              const std::function<RunEnd(const std::vector<std::uint32_t>&)>& run,
                              const std::function<bool(std::uint32_t)>& encrypted, bool passwordGiven);

}  // namespace hostkit
