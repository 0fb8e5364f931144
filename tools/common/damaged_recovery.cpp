#include "damaged_recovery.h"

#include <algorithm>

namespace hostkit {

namespace {

class Halving {
public:
    Halving(const std::function<RunEnd(const std::vector<std::uint32_t>&)>& run,
            const std::function<bool(std::uint32_t)>& encrypted, bool passwordGiven)
        : run_(run), encrypted_(encrypted), passwordGiven_(passwordGiven) {}

    // False when the user stopped it.
    bool over(const std::vector<std::uint32_t>& items) {
        if (items.empty()) {
            return true;
        }
        const RunEnd end = run_(items);
        if (end.stopped) {
            return false;
        }
        if (!end.failure) {
            passwordConfirmed_ = passwordConfirmed_ || std::any_of(items.begin(), items.end(), encrypted_);
            return true;
        }
        if (items.size() == 1) {
            // Alone, an entry that still fails is damaged, or fails for its own reason.
            switch (conditionOf(*end.failure, passwordGiven_)) {
            case Condition::Damaged: result.damaged.push_back(items.front()); break;
            case Condition::WrongPassword:
                refused_.push_back(items.front());
                if (!refusal_) {
                    refusal_ = end.failure;
                }
                break;
            default: result.otherFailures.push_back(*end.failure); break;
            }
            return true;
        }
        const auto middle = items.begin() + static_cast<std::ptrdiff_t>(items.size() / 2);
        return over({items.begin(), middle}) && over({middle, items.end()});
    }

    void settleRefusals() {
        if (refused_.empty()) {
            return;
        }
        if (passwordConfirmed_) {
            result.damaged.insert(result.damaged.end(), refused_.begin(), refused_.end());
        } else {
            result.otherFailures.push_back(*refusal_);
        }
    }

    Recovered result;

private:
    const std::function<RunEnd(const std::vector<std::uint32_t>&)>& run_;
    const std::function<bool(std::uint32_t)>& encrypted_;
    bool passwordGiven_;
    bool passwordConfirmed_ = false;
    std::vector<std::uint32_t> refused_;
    std::optional<Failure> refusal_;
};

}  // namespace

Recovered recoverSoundEntries(const std::vector<std::uint32_t>& items,
                              const std::function<RunEnd(const std::vector<std::uint32_t>&)>& run,
                              const std::function<bool(std::uint32_t)>& encrypted, bool passwordGiven) {
    Halving halving(run, encrypted, passwordGiven);
    if (!halving.over(items)) {
        halving.result.stopped = true;
        return std::move(halving.result);
    }
    halving.settleRefusals();
    std::sort(halving.result.damaged.begin(), halving.result.damaged.end());
    return std::move(halving.result);
}

}  // namespace hostkit
