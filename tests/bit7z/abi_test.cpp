// Our declaration of the engine's binary interface against the engine itself: interface ids
// against its exported IID_* constants, vtable order against the method each slot of an
// engine-created object resolves to.
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z_support.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using namespace bit7z::engine;

// Compares hand-written COM-style interface declarations with a loaded engine library in two ways.
// The first test looks up each exported id constant by name and sets it against the iid of the
// matching declaration. The other two take live objects from the engine, and expectSlots walks
// their vtables through methodAt, which turns a function address back into a readable name. Those
// objects come from createInArchive, from query on an object already held, and from GetStream on
// an opened tar.
struct IidCase {
    const char* symbol;
    GUID ours;
};

TEST(EngineAbi, InterfaceIdsEqualTheEnginesExports) {
    const IidCase cases[] = {
        {"IID_IUnknown", IUnknown::iid},
        {"IID_IProgress", IProgress::iid},
        {"IID_ISequentialInStream", ISequentialInStream::iid},
        {"IID_ISequentialOutStream", ISequentialOutStream::iid},
        {"IID_IInStream", IInStream::iid},
        {"IID_IOutStream", IOutStream::iid},
        {"IID_IStreamGetSize", IStreamGetSize::iid},
        {"IID_ICryptoGetTextPassword", ICryptoGetTextPassword::iid},
        {"IID_ICryptoGetTextPassword2", ICryptoGetTextPassword2::iid},
        {"IID_ISetProperties", ISetProperties::iid},
        {"IID_IArchiveOpenCallback", IArchiveOpenCallback::iid},
        {"IID_IArchiveExtractCallback", IArchiveExtractCallback::iid},
        {"IID_IArchiveOpenVolumeCallback", IArchiveOpenVolumeCallback::iid},
        {"IID_IArchiveRequestMemoryUseCallback", IArchiveRequestMemoryUseCallback::iid},
        {"IID_IInArchiveGetStream", IInArchiveGetStream::iid},
        {"IID_IInArchive", IInArchive::iid},
        {"IID_IArchiveUpdateCallback", IArchiveUpdateCallback::iid},
        {"IID_IArchiveUpdateCallback2", IArchiveUpdateCallback2::iid},
        {"IID_IArchiveUpdateCallbackFile", IArchiveUpdateCallbackFile::iid},
        {"IID_IOutArchive", IOutArchive::iid},
    };
    void* handle = bit7z::LibraryAccess::nativeHandle(bit7ztest::engine());
    for (const IidCase& c : cases) {
        const auto* exported = static_cast<const GUID*>(dlsym(handle, c.symbol));
        ASSERT_NE(exported, nullptr) << c.symbol;
        EXPECT_TRUE(*exported == c.ours) << c.symbol;
    }
}

// Relies on the Itanium C++ layout, where a polymorphic object begins with a pointer to its table
// of function pointers. Nothing here knows how long that table is, so the caller must pass a slot
// that exists.
std::string methodAt(const void* object, std::size_t slot) {
    const void* const* vtable = *static_cast<const void* const* const*>(object);
    Dl_info info{};
    // dladdr can succeed and still leave dli_sname null when no symbol covers the address, so both
    // are tested. The marker text contains no "::", so expectSlots reports such a slot as a
    // mismatch.
    if (dladdr(vtable[slot], &info) == 0 || info.dli_sname == nullptr) {
        return "<unresolved>";
    }
    int status = 0;
    // Given a null buffer, __cxa_demangle allocates the result with malloc, so it has to be
    // released with free and not with delete.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status), &std::free);
    // The returned std::string copies the characters before demangled releases them. A symbol that
    // is not a mangled C++ name gives a nonzero status and is returned as it stands.
    return status == 0 ? demangled.get() : info.dli_sname;
}

// Each slot's symbol, a method or a thunk to it, names the method our declaration puts there.
void expectSlots(const void* object, const std::vector<std::string>& methods) {
    for (std::size_t slot = 0; slot < methods.size(); ++slot) {
        const std::string symbol = methodAt(object, slot);
        // The "::" and "(" pin the whole method name: "::GetProperty(" is not found in a symbol
        // for GetPropertyInfo, which a bare search for GetProperty would accept.
        EXPECT_NE(symbol.find("::" + methods[slot] + "("), std::string::npos)
            << "slot " << slot << " is " << symbol << ", declared " << methods[slot];
    }
}

// The order matters: these fill slots 0 to 2 of each interface checked here, so an interface's own
// methods start at slot 3, as Read does for the stream.
const std::vector<std::string> kUnknown{"QueryInterface", "AddRef", "Release"};

std::vector<std::string> withUnknown(std::vector<std::string> methods) {
    methods.insert(methods.begin(), kUnknown.begin(), kUnknown.end());
    return methods;
}

TEST(EngineAbi, VtableSlotsOfEngineObjectsMatchOurDeclarations) {
    const ComPtr<IInArchive> archive = bit7z::LibraryAccess::createInArchive(bit7ztest::engine(), 0x07);
    expectSlots(archive.get(), withUnknown({"Open", "Close", "GetNumberOfItems", "GetProperty", "Extract",
                                            "GetArchiveProperty", "GetNumberOfProperties", "GetPropertyInfo",
                                            "GetNumberOfArchiveProperties", "GetArchivePropertyInfo"}));
    const ComPtr<IOutArchive> out = archive.query<IOutArchive>();
    ASSERT_TRUE(out);
    expectSlots(out.get(), withUnknown({"UpdateItems", "GetFileTimeType"}));
    const ComPtr<ISetProperties> properties = archive.query<ISetProperties>();
    ASSERT_TRUE(properties);
    expectSlots(properties.get(), withUnknown({"SetProperties"}));
}

TEST(EngineAbi, StreamsHandedOutByTheEngineMatchOurDeclarations) {
    fixtures::TempDir dir;
    fixtures::writeFile(dir / "a.txt", fixtures::textData(100));
    bit7ztest::mustRun({"tar", "cf", (dir / "a.tar").string(), "a.txt"}, dir.path());
    const bit7z::BitExtractor handler(bit7ztest::engine(), bit7z::BitFormat::Tar);
    const bit7z::BitInputArchive input(handler, dir.wide("a.tar"));
    ComPtr<IInArchiveGetStream> getStream =
        ComPtr<IInArchive>::share(&input.nativeArchive()).query<IInArchiveGetStream>();
    ASSERT_TRUE(getStream);
    expectSlots(getStream.get(), withUnknown({"GetStream"}));
    ComPtr<ISequentialInStream> stream;
    ASSERT_EQ(getStream->GetStream(0, stream.put()), S_OK);
    ASSERT_TRUE(stream);
    expectSlots(stream.get(), withUnknown({"Read"}));
    char data[200];
    std::uint32_t got = 0;
    ASSERT_EQ(stream->Read(data, sizeof(data), &got), S_OK);
    EXPECT_EQ(std::string(data, got), fixtures::textData(100));
}

}  // namespace
