// The handle's parameter reset: which fields go back to their defaults and which working state
// and callbacks it must leave alone.
#include "handle/FileBit7zHandle.h"

#include "fixtures/recorder.h"

#include <gtest/gtest.h>

namespace {

// Works on the handle directly, so fields that the facade does not expose can be checked too.
// Every parameter is first given a value that differs from the default expected after the reset;
// otherwise a field the reset skipped would still pass.
TEST(HandleParameters, ResetRestoresParametersAndKeepsCallbacksBindingAndWorkingState) {
    FileBit7zHandle handle;
    fixtures::Recorder recorder;
    recorder.installOn(handle);
    bit7z::Bit7zLibrary* const binding = handle.library;
    handle.updateMode = bit7z::UpdateMode::None;
    handle.compressionLevel = bit7z::BitCompressionLevel::Ultra;
    handle.solidMode = true;
    handle.compressPassword = L"c";
    handle.extractPassword = L"e";
    handle.cryptHeaders = true;
    handle.volumeSize = 1000;
    handle.totalBytes = 50;
    handle.stageTotals = {1, 2, 3};
    handle.stagedProgress = true;
    handle.continueFlag = false;
    handle.inFormat = &bit7z::BitFormat::Zip;
    handle.saveCreateTime = true;
    // These two are working state and not parameters. They get a nonzero and a true value so that
    // a reset which cleared the whole object would be noticed.
    handle.stageIndex = 2;
    handle.passwordAsked = true;

    handle.ResetParameters();

    EXPECT_EQ(handle.updateMode, bit7z::UpdateMode::Update);
    EXPECT_EQ(handle.compressionLevel, bit7z::BitCompressionLevel::None);
    EXPECT_FALSE(handle.solidMode);
    EXPECT_TRUE(handle.compressPassword.empty());
    EXPECT_TRUE(handle.extractPassword.empty());
    EXPECT_FALSE(handle.cryptHeaders);
    EXPECT_EQ(handle.volumeSize, 0u);
    EXPECT_EQ(handle.totalBytes, 0u);
    EXPECT_EQ(handle.stageTotals, (std::array<std::uint64_t, 3>{0, 0, 0}));
    EXPECT_FALSE(handle.stagedProgress);
    // The only flag here whose default is true. Clearing it along with the others would leave the
    // handle in the stopped state.
    EXPECT_TRUE(handle.continueFlag);
    EXPECT_EQ(handle.inFormat, nullptr);
    EXPECT_FALSE(handle.saveCreateTime);

    EXPECT_EQ(handle.library, binding);
    EXPECT_EQ(handle.stageIndex, 2u);
    EXPECT_TRUE(handle.passwordAsked);
    // Checks only that each callable is still set, not which one it is.
    EXPECT_TRUE(handle.totalSizeCallback && handle.progressCallback && handle.exceptionCallback &&
                handle.fileNameCurOperatorCallback && handle.fileNameExCallback && handle.fileNameDoneExCallback &&
                handle.filePasswordCallback);
}

}  // namespace
