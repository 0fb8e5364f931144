#include "hostile/hostile_archive_case.h"
#include "hostile/hostile_support.h"

namespace hostile {
namespace {

TEST_P(HostileArchive, StaysInsideTheOutputFolder) {
    Sandbox sandbox;
    const fs::path archive = sandbox.build(GetParam().archive, GetParam().script);
    const auto extracted = throughEveryWayIn(sandbox, archive);
    for (const auto& content : GetParam().landed) {
        EXPECT_FALSE(holding(extracted, content).empty()) << "missing inside the folder: " << content;
    }
}

}  // namespace
}  // namespace hostile
