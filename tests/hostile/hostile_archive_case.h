// One hostile archive made by a Python script, with the contents that the extraction into a
// folder must have written somewhere inside it. The cases are instantiated by theme in
// paths_test.cpp and links_test.cpp; the one test over them is in archive_case_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace hostile {

struct ArchiveCase {
    const char* label;
    const char* archive;
    std::string script;
    std::vector<std::string> landed;
};

inline void PrintTo(const ArchiveCase& archiveCase, std::ostream* os) { *os << archiveCase.label; }

inline std::string caseName(const ::testing::TestParamInfo<ArchiveCase>& info) { return info.param.label; }

class HostileArchive : public ::testing::TestWithParam<ArchiveCase> {};

}  // namespace hostile
