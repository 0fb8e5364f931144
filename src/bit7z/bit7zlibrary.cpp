#include "bit7z/bit7zlibrary.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/bstr.hpp"
#include "bit7z/engine/comptr.hpp"
#include "bit7z/engine/handlerregistry.hpp"
#include "bit7z/engine/interfaces.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/libraryaccess.hpp"
#include "bit7z/timezone.hpp"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <string_view>
#include <unistd.h>

namespace bit7z {

using namespace engine;

namespace {

// A bare file name is looked for in the folders of LD_LIBRARY_PATH first, as the dynamic linker
// would, then in the engine's folder found when building, then by the linker's own search; a
// name with a "/" is taken as it is.
std::string enginePath(const std::wstring& libraryName) {
    const std::string name = arcbridge::platform::toUtf8(libraryName);
    if (name.find('/') != std::string::npos) {
        return name;
    }
    if (const char* searched = std::getenv("LD_LIBRARY_PATH"); searched != nullptr) {
        const std::string_view folders = searched;
        for (std::size_t start = 0; start <= folders.size();) {
            const std::size_t end = std::min(folders.find(':', start), folders.size());
            const std::string folder(folders.substr(start, end - start));
            const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
            if (::access(candidate.c_str(), F_OK) == 0) {
                return candidate;
            }
            start = end + 1;
        }
    }
    const std::string built = std::string(ARCBRIDGE_ENGINE_DIR) + "/" + name;
    return ::access(built.c_str(), F_OK) == 0 ? built : name;
}

}  // namespace

struct Bit7zLibrary::State {
    void* handle = nullptr;
    CreateObjectFunc createObject = nullptr;
    HandlerRegistry registry;

    ~State() {
        if (handle != nullptr) {
            dlclose(handle);
        }
    }

    // Gives null when the library has no such export, so a required function has to be checked
    // before it is called.
    template <class F>
    F symbol(const char* name) const {
        return reinterpret_cast<F>(dlsym(handle, name));
    }

    // An engine built with a virtual destructor in IUnknown shifts every vtable slot by two,
    // so each call would land in the wrong method; such an engine is refused at binding.
    void checkInterfaceLayout() const {
        // An engine without this export is refused as well, since its vtable layout cannot be
        // known.
        const auto moduleProp = symbol<GetModulePropFunc>("GetModuleProp");
        if (moduleProp == nullptr) {
            throw BitException("Unsupported 7-zip library: it does not report its interface type",
                               BitError::EngineMismatch);
        }
        PropVariant type;
        if (moduleProp(kModulePropInterfaceType, type.get()) != S_OK ||
            type.toUInt64(~0ull) != kInterfaceTypeNoVirtualDestructor) {
            throw BitException("Unsupported 7-zip library: its interfaces have a virtual destructor",
                               BitError::EngineMismatch);
        }
    }

    // All four functions must come from the same engine, because a string has to be freed by the
    // counterpart of the function that allocated it.
    void bindStrings() const {
        const auto allocate = symbol<SysAllocStringLenFunc>("SysAllocStringLen");
        const auto release = symbol<SysFreeStringFunc>("SysFreeString");
        const auto length = symbol<SysStringLenFunc>("SysStringLen");
        const auto byteLength = symbol<SysStringByteLenFunc>("SysStringByteLen");
        if (allocate == nullptr || release == nullptr || length == nullptr || byteLength == nullptr) {
            throw BitException("Unsupported 7-zip library: it does not export its string functions",
                               BitError::EngineMismatch);
        }
        bindStringFunctions(allocate, release, length, byteLength);
    }

    // formatId selects the handler class and I::iid the interface asked of it, so one method
    // serves both readers and writers.
    template <class I>
    ComPtr<I> create(std::uint8_t formatId) const {
        const GUID classId = handlerClassId(formatId);
        ComPtr<I> object;
        const HRESULT result = createObject(&classId, &I::iid, object.putVoid());
        if (result != S_OK || !object) {
            // S_OK without an object carries no error to pass on, so it is reported as an
            // unsupported format; any other result keeps its own code.
            throw BitException("Failed to create the archive handler",
                               result == S_OK ? make_error_code(BitError::UnsupportedFormat) : makeHresultCode(result));
        }
        return object;
    }
};

Bit7zLibrary::Bit7zLibrary(const std::wstring& libraryName) : state_(std::make_unique<State>()) {
    pinLocalTimeZone();
    state_->handle = dlopen(enginePath(libraryName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (state_->handle == nullptr) {
        throw BitException("Failed to load the 7-zip library", BitError::LibraryLoadFailed);
    }
    state_->createObject = state_->symbol<CreateObjectFunc>("CreateObject");
    if (state_->createObject == nullptr) {
        throw BitException("Failed to get CreateObject function", BitError::LibraryEntryMissing);
    }
    state_->checkInterfaceLayout();
    state_->bindStrings();
    state_->registry = HandlerRegistry(state_->symbol<GetNumberOfFormatsFunc>("GetNumberOfFormats"),
                                       state_->symbol<GetHandlerProperty2Func>("GetHandlerProperty2"),
                                       state_->symbol<GetIsArcFunc>("GetIsArc"));
}

// Defaulted here because deleting State through the unique_ptr needs its complete type.
Bit7zLibrary::~Bit7zLibrary() = default;

ComPtr<IInArchive> LibraryAccess::createInArchive(const Bit7zLibrary& library, std::uint8_t formatId) {
    return library.state_->create<IInArchive>(formatId);
}

ComPtr<IOutArchive> LibraryAccess::createOutArchive(const Bit7zLibrary& library, std::uint8_t formatId) {
    return library.state_->create<IOutArchive>(formatId);
}

const HandlerRegistry& LibraryAccess::handlers(const Bit7zLibrary& library) noexcept {
    return library.state_->registry;
}

void* LibraryAccess::nativeHandle(const Bit7zLibrary& library) noexcept { return library.state_->handle; }

}  // namespace bit7z
