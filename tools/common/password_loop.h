// The one password policy of the hosts: an operation that a password the user typed did not
// open is made again, asking again and saying the last one was wrong, until it opens, the user
// gives up (Cancel, an empty answer: nothing more is said) or the source cannot ask again (a
// password file). Any other failure ends it.
#pragma once

#include "hostkit/failure_messages.h"

#include <functional>
#include <optional>

namespace hostkit {

// How one attempt ended.
struct Attempt {
    std::optional<Failure> failure;  // its first failure; none when it succeeded
    bool passwordTyped = false;  // it read the archive with a password the user gave for it
    bool declined = false;  // the user gave up at a question
    bool stopped = false;  // the user asked it to stop
};

// Whether the attempt is to be made again, asking for the password again.
bool asksAgain(const Attempt& attempt, bool mayAskAgain);

// Makes attempts until asksAgain says no; attempt's argument is true after a wrong password.
// mayAskAgain is asked before each further attempt. Returns the last attempt.
Attempt attemptAskingAgain(const std::function<Attempt(bool afterWrong)>& attempt,
                           const std::function<bool()>& mayAskAgain);

}  // namespace hostkit
