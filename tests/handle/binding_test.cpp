// The engine binding: one per process, retried after a failure, and constructions on several
// threads at once.
#include "interface/Bit7zDelegate.h"

#include "fixtures/fixtures.h"
#include "session/process_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <thread>

namespace {

TEST(EngineBinding, IsSharedByEveryFacade) {
    Bit7zDelegate first(L"app", Bit7ZHandleType::HandleBit7z);
    Bit7zDelegate second(L"app", Bit7ZHandleType::HandleBit7z);
    ASSERT_NE(first.get7zLib(), nullptr);
    EXPECT_EQ(first.get7zLib(), second.get7zLib());
    EXPECT_EQ(first.get7zLib(), &engineBinding());
}

// The probe runs in a child whose only place to find the engine is a folder of ours, so the
// first constructions fail and a later one, once the engine is there, succeeds.
TEST(EngineBinding, FailedBindingIsRetriedByTheNextConstruction) {
    fixtures::TempDir dir;
    const fixtures::CommandResult result =
        fixtures::run({"/usr/bin/env", "LD_LIBRARY_PATH=" + dir.path().string(), HANDLE_BINDING_PROBE,
                       dir.path().string(), HANDLE_FAKE_ENGINE, std::string(ARCBRIDGE_ENGINE_DIR) + "/7z.so"});
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream lines(result.output);
    std::vector<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        seen.push_back(line);
    }
    using testing::StartsWith;
    EXPECT_THAT(seen, testing::ElementsAre(
                          StartsWith("unloadable: Failed to load the 7-zip library"), "app folder: set",
                          StartsWith("no entry point: Failed to get CreateObject function"), "present: bound yes"));
}

TEST(EngineBinding, FacadesConstructedOnSeveralThreadsAtOnceShareIt) {
    constexpr int kThreads = 8;
    std::vector<bit7z::Bit7zLibrary*> bindings(kThreads);
    std::set<std::wstring> names;
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < kThreads; ++i) {
            names.insert(L"app-" + std::to_wstring(i));
            threads.emplace_back([i, &bindings] {
                Bit7zDelegate facade(L"app-" + std::to_wstring(i), Bit7ZHandleType::HandleBit7z);
                bindings[static_cast<std::size_t>(i)] = facade.get7zLib();
            });
        }
    }
    EXPECT_EQ(std::set<bit7z::Bit7zLibrary*>(bindings.begin(), bindings.end()).size(), 1u);
    EXPECT_NE(bindings[0], nullptr);
    EXPECT_EQ(names.count(appFolderName()), 1u);
}

}  // namespace
