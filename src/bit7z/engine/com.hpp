// The engine's binary interface, as 7-Zip 26 builds it on Linux: COM-style interfaces whose
// IUnknown has no virtual destructor, 32-bit HRESULTs, wchar_t (4 bytes) as OLECHAR.
#pragma once

#include <cstdint>
#include <cstring>

namespace bit7z::engine {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using PROPID = std::uint32_t;
using VARTYPE = std::uint16_t;
using BSTR = wchar_t*;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
// What a failed POSIX call becomes (HRESULT_FROM_WIN32 style over errno, as the engine does).
constexpr HRESULT hresultFromErrno(int error) {
    return error <= 0 ? E_FAIL : static_cast<HRESULT>((static_cast<std::uint32_t>(error) & 0xFFFFu) | 0x80070000u);
}
constexpr bool failed(HRESULT hr) { return hr < 0; }

struct GUID {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];

    friend bool operator==(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }
};
static_assert(sizeof(GUID) == 16);

// Every engine interface id has the form {23170F69-40C1-278A-0000-00gg00ii0000}.
constexpr GUID engineIid(std::uint8_t group, std::uint8_t id) {
    return GUID{0x23170F69u, 0x40C1u, 0x278Au, {0, 0, 0, group, 0, id, 0, 0}};
}

// The class id of the archive handler for a format id.
constexpr GUID handlerClassId(std::uint8_t formatId) {
    return GUID{0x23170F69u, 0x40C1u, 0x278Au, {0x10, 0x00, 0x00, 0x01, 0x10, formatId, 0x00, 0x00}};
}

struct IUnknown {
    static constexpr GUID iid{0x00000000u, 0x0000u, 0x0000u, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
    virtual HRESULT QueryInterface(const GUID& iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Never deleted through this type: the engine's IUnknown has no virtual destructor.
    ~IUnknown() = default;
};

// Signatures of the engine's exported C functions.
using CreateObjectFunc = HRESULT (*)(const GUID* classId, const GUID* iid, void** object);
using GetNumberOfFormatsFunc = HRESULT (*)(std::uint32_t* count);
struct PROPVARIANT;
using GetHandlerProperty2Func = HRESULT (*)(std::uint32_t formatIndex, PROPID propId, PROPVARIANT* value);
using IsArcFunc = std::uint32_t (*)(const std::uint8_t* data, std::size_t size);
using GetIsArcFunc = HRESULT (*)(std::uint32_t formatIndex, IsArcFunc* isArc);
using GetModulePropFunc = HRESULT (*)(PROPID propId, PROPVARIANT* value);
using SysAllocStringLenFunc = BSTR (*)(const wchar_t* text, std::uint32_t length);
using SysFreeStringFunc = void (*)(BSTR text);
using SysStringLenFunc = std::uint32_t (*)(BSTR text);
using SysStringByteLenFunc = std::uint32_t (*)(BSTR text);

// GetIsArc answers.
constexpr std::uint32_t kIsArcNo = 0;
constexpr std::uint32_t kIsArcYes = 1;
constexpr std::uint32_t kIsArcNeedMore = 2;

// GetModuleProp property ids and the interface types it reports.
constexpr PROPID kModulePropInterfaceType = 0;
constexpr PROPID kModulePropVersion = 1;
constexpr std::uint32_t kInterfaceTypeNoVirtualDestructor = 0;

}  // namespace bit7z::engine
