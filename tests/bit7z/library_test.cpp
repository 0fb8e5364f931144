// Binding the engine: the two failure texts, the refusal of an engine whose interfaces carry
// a virtual destructor, and the error categories that every failure is reported in.
#include "bit7z/bit7zlibrary.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitformat.hpp"
#include "bit7z/engine/handlerregistry.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z_support.h"

#include <gtest/gtest.h>

namespace {

// Turns the outcome of a binding into text: the exception's message, or "bound" when the
// constructor succeeds, which matches neither expected failure.
std::string bindingFailure(const std::wstring& name) {
    try {
        bit7z::Bit7zLibrary library(name);
    } catch (const bit7z::BitException& error) {
        return error.what();
    }
    return "bound";
}

TEST(Binding, ReportsTheTwoFailureTexts) {
    EXPECT_EQ(bindingFailure(L"no-such-engine.so"), "Failed to load the 7-zip library");
    // The maths library loads but exports no CreateObject, so binding passes the loading step and
    // fails at the next one.
    EXPECT_EQ(bindingFailure(L"libm.so.6"), "Failed to get CreateObject function");
}

TEST(Binding, BindsTheEngineByBareNameAndListsItsHandlers) {
    const bit7z::Bit7zLibrary library;
    const bit7z::engine::HandlerInfo* sevenZip = bit7z::LibraryAccess::handlers(library).find(0x07);
    ASSERT_NE(sevenZip, nullptr);
    EXPECT_EQ(sevenZip->name, L"7z");
    EXPECT_EQ(sevenZip->signatures.at(0), std::string("7z\xBC\xAF\x27\x1C", 6));
    EXPECT_TRUE(sevenZip->canUpdate);
    EXPECT_NE(bit7z::LibraryAccess::handlers(library).find(0xEA), nullptr);  // Split
}

// The descriptors of the formats that the detection tables do not list carry the ids of the
// engine's handlers for them.
TEST(Binding, DescriptorsBeyondTheTablesNameTheEnginesHandlers) {
    namespace F = bit7z::BitFormat;
    const bit7z::Bit7zLibrary library;
    const std::pair<const bit7z::BitInFormat*, std::wstring> cases[] = {
        {&F::Zstd, L"zstd"}, {&F::Sparse, L"Sparse"}, {&F::APFS, L"APFS"}, {&F::VHDX, L"VHDX"}};
    for (const auto& [format, name] : cases) {
        const bit7z::engine::HandlerInfo* handler = bit7z::LibraryAccess::handlers(library).find(format->value());
        ASSERT_NE(handler, nullptr) << format->value();
        EXPECT_EQ(handler->name, name);
        EXPECT_EQ(bit7z::findFormat(format->value()), format);
    }
}

// A stand-in engine that reports the given interface type (or none), built at test time.
std::wstring fakeEngine(const fixtures::TempDir& dir, const std::string& moduleProp) {
    // CreateObject is defined in every fake, since without it binding would stop at the missing
    // function and not reach the check of the interface type.
    const std::string source = "int CreateObject(void) { return 0; }\n" + moduleProp;
    fixtures::writeFile(dir / "fake.c", source);
    bit7ztest::mustRun({"cc", "-shared", "-fPIC", "-o", (dir / "fake.so").string(), (dir / "fake.c").string()});
    // The library lies in the caller's temporary folder, so that folder must live until the engine
    // has been loaded.
    return dir.wide("fake.so");
}

TEST(Binding, RefusesAnEngineWhoseInterfacesHaveAVirtualDestructor) {
    // The four 16-bit fields place value at byte 8 of the struct. TYPE is left open here and must
    // be defined by a line put in front of this text; it is reported for property 0 only, and
    // other ids get 0.
    const std::string reportsType =
        "struct V { unsigned short vt, r1, r2, r3; unsigned int value, pad; };\n"
        "int GetModuleProp(unsigned id, struct V* v) { v->vt = 19; v->value = id == 0 ? TYPE : 0; return 0; }\n";
    const struct {
        const char* name;
        std::string moduleProp;
    } cases[] = {
        {"virtual destructor", "#define TYPE 1\n" + reportsType},
        {"no interface type", ""},
    };
    for (const auto& c : cases) {
        fixtures::TempDir dir;
        try {
            bit7z::Bit7zLibrary library(fakeEngine(dir, c.moduleProp));
            // Reached only if the constructor accepts the fake; the failure is recorded and the
            // loop goes on to the next case.
            ADD_FAILURE() << c.name << ": bound";
        } catch (const bit7z::BitException& error) {
            EXPECT_EQ(error.code(), bit7z::BitError::EngineMismatch) << c.name;
        }
    }
}

TEST(ErrorCategories, MapTheirCodesToStandardConditions) {
    using bit7z::engine::E_ABORT;
    const struct {
        std::error_code code;
        const char* category;
        std::errc condition;
    } cases[] = {
        {bit7z::BitError::InvalidIndex, "bit7z", std::errc::invalid_argument},
        {bit7z::makeHresultCode(E_ABORT), "HRESULT", std::errc::operation_canceled},
        {bit7z::makeHresultCode(bit7z::engine::hresultFromErrno(ENOENT)), "HRESULT",
         std::errc::no_such_file_or_directory},
        {bit7z::makeOperationCode(bit7z::engine::kResultWrongPassword), "operation",
         std::errc::operation_not_permitted},
        {bit7z::makeOperationCode(bit7z::engine::kResultCrcError), "operation", std::errc::io_error},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.code.category().name(), c.category);
        EXPECT_EQ(c.code, c.condition) << c.code.message();
        EXPECT_FALSE(c.code.message().empty());
    }
    const bit7z::BitException error("Cannot extract items", bit7z::BitError::IndicesNotSpecified);
    EXPECT_STREQ(error.what(), "Cannot extract items");
    EXPECT_EQ(bit7z::BitException::withDescription("Error", bit7z::BitError::Fail).what(),
              std::string("Error: ") + std::error_code(bit7z::BitError::Fail).message());
}

}  // namespace
