#include "password_loop.h"

namespace hostkit {

bool asksAgain(const Attempt& attempt, bool mayAskAgain) {
    return attempt.failure && attempt.passwordTyped && !attempt.declined && !attempt.stopped && mayAskAgain &&
           conditionOf(*attempt.failure, true) == Condition::WrongPassword;
}

Attempt attemptAskingAgain(const std::function<Attempt(bool afterWrong)>& attempt,
                           const std::function<bool()>& mayAskAgain) {
    for (bool afterWrong = false;; afterWrong = true) {
        Attempt made = attempt(afterWrong);
        // asksAgain checks the cheap conditions before the source is asked.
        if (!asksAgain(made, true) || !mayAskAgain()) {
            return made;
        }
    }
}

}  // namespace hostkit
