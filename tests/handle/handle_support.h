// A host's view of the library: one facade with every callback recorded, in a fresh folder.
#pragma once

#include "interface/Bit7zDelegate.h"

#include "fixtures/fixtures.h"
#include "fixtures/recorder.h"

#include <gtest/gtest.h>

#include <string>

namespace handle_tests {

class HostTest : public testing::Test {
protected:
    HostTest() { recorder.installOn(facade); }

    std::filesystem::path path(const std::string& relative) const { return dir / relative; }
    std::wstring wide(const std::string& relative) const { return dir.wide(relative); }
    // Writes a file under the folder and gives its wide path.
    std::wstring file(const std::string& relative, const std::string& content) const {
        fixtures::writeFile(path(relative), content);
        return wide(relative);
    }
    std::vector<std::string> exceptions() const { return recorder.only("exception("); }

    fixtures::TempDir dir;
    fixtures::Recorder recorder;
    Bit7zDelegate facade{L"arcbridge-handle-tests", Bit7ZHandleType::HandleBit7z};
};

}  // namespace handle_tests
