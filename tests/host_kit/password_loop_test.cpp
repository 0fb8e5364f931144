// The password policy over real extractions of an encrypted archive: asked again after a wrong
// password, silent after Cancel, never again when the source cannot ask.
#include "host_kit_support.h"

#include "hostkit/password_loop.h"

namespace hostkittest {
namespace {

using PasswordLoop = KitTest;

TEST_F(PasswordLoop, AsksAgainAfterAWrongPasswordOnly) {
    writeSample(1);
    const fs::path locked = sevenZip("locked.7z", {"-pright"});
    const struct {
        const char* name;
        std::vector<std::wstring> answers;
        bool mayAskAgain;
        int attempts;
        bool succeeded;
        bool declined;
    } cases[] = {
        {"right at once", {L"right"}, true, 1, true, false},
        {"wrong, then right", {L"wrong", L"right"}, true, 2, true, false},
        {"wrong, then Cancel", {L"wrong", L""}, true, 2, false, true},
        {"wrong from a file", {L"wrong"}, false, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t asked = 0;
        int attempts = 0;
        const auto attempt = [&](bool afterWrong) {
            EXPECT_EQ(afterWrong, attempts > 0);
            ++attempts;
            failures.clear();
            std::wstring given;
            delegate.setUnCompressPassword({});
            delegate.SetFilePasswordCallback([&](bool, const std::wstring&) {
                given = asked < c.answers.size() ? c.answers[asked++] : std::wstring();
                return given;
            });
            delegate.Extract(wide(locked), wide(dir / ("out" + std::to_string(attempts))));
            hostkit::Attempt made;
            if (!failures.empty()) {
                made.failure = failures.front();
            }
            made.passwordTyped = !given.empty();
            made.declined = given.empty();
            return made;
        };
        const hostkit::Attempt last = hostkit::attemptAskingAgain(attempt, [&] { return c.mayAskAgain; });
        EXPECT_EQ(attempts, c.attempts);
        EXPECT_EQ(!last.failure, c.succeeded);
        EXPECT_EQ(last.declined, c.declined);
    }
}

}  // namespace
}  // namespace hostkittest
