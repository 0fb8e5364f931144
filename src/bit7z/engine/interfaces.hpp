// The engine interfaces that the wrapper uses or implements, in the engine's vtable order.
#pragma once

#include "bit7z/engine/com.hpp"
#include "bit7z/engine/propvariant.hpp"

namespace bit7z::engine {

// Base of the extract and update callbacks, so its two methods occupy the vtable slots right after
// those of IUnknown. A failing return, such as E_ABORT, is how an implementation cancels the
// running operation.
struct IProgress : IUnknown {
    static constexpr GUID iid = engineIid(0x00, 0x05);
    virtual HRESULT SetTotal(std::uint64_t total) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t* completed) = 0;

protected:
    // Redeclared in each interface because an implicit destructor would be public and allow
    // deletion through the interface pointer. Being non-virtual, it adds no vtable slot.
    ~IProgress() = default;
};

// Streams (group 3).
struct ISequentialInStream : IUnknown {
    static constexpr GUID iid = engineIid(0x03, 0x01);
    // May deliver fewer bytes than requested, so callers loop. S_OK with zero bytes processed for
    // a nonzero size marks the end of the stream.
    virtual HRESULT Read(void* data, std::uint32_t size, std::uint32_t* processed) = 0;

protected:
    ~ISequentialInStream() = default;
};

struct ISequentialOutStream : IUnknown {
    static constexpr GUID iid = engineIid(0x03, 0x02);
    // May accept only part of the data; the count in processed tells the caller where to continue.
    virtual HRESULT Write(const void* data, std::uint32_t size, std::uint32_t* processed) = 0;

protected:
    ~ISequentialOutStream() = default;
};

// The values match SEEK_SET, SEEK_CUR and SEEK_END on Linux. Seek takes a plain integer, so an
// implementation has to handle values outside this list too.
enum SeekOrigin : std::uint32_t { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };

// Base lets ComObject::lookupIn climb to the parent, so an object listing only IInStream also
// answers for ISequentialInStream. Without the alias that query would end in E_NOINTERFACE.
struct IInStream : ISequentialInStream {
    using Base = ISequentialInStream;
    // Group 3, id 3 expands to {23170F69-40C1-278A-0000-000300030000}.
    static constexpr GUID iid = engineIid(0x03, 0x03);
    // The offset is signed because moves from the current position or the end can go backwards.
    // newPosition may be null when the caller doesn't need the result.
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) = 0;

protected:
    ~IInStream() = default;
};

struct IOutStream : ISequentialOutStream {
    using Base = ISequentialOutStream;
    static constexpr GUID iid = engineIid(0x03, 0x04);
    virtual HRESULT Seek(std::int64_t offset, std::uint32_t origin, std::uint64_t* newPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t newSize) = 0;

protected:
    ~IOutStream() = default;
};

// Not an extension of IInStream, so a ComObject has to list it separately for QueryInterface to
// find it.
struct IStreamGetSize : IUnknown {
    static constexpr GUID iid = engineIid(0x03, 0x06);
    virtual HRESULT GetSize(std::uint64_t* size) = 0;

protected:
    ~IStreamGetSize() = default;
};

// Crypto (group 5).
struct ICryptoGetTextPassword : IUnknown {
    static constexpr GUID iid = engineIid(0x05, 0x10);
    // The password is handed over as a BSTR that the receiver frees, so it must come from
    // allocString rather than from local storage.
    virtual HRESULT CryptoGetTextPassword(BSTR* password) = 0;

protected:
    ~ICryptoGetTextPassword() = default;
};

struct ICryptoGetTextPassword2 : IUnknown {
    static constexpr GUID iid = engineIid(0x05, 0x11);
    // passwordIsDefined separates "no password" from an empty one: zero means that the new archive
    // is not encrypted.
    virtual HRESULT CryptoGetTextPassword2(std::int32_t* passwordIsDefined, BSTR* password) = 0;

protected:
    ~ICryptoGetTextPassword2() = default;
};

// Archives (group 6).
struct ISetProperties : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x03);
    // names and values are parallel arrays of count entries: values[i] belongs to names[i].
    virtual HRESULT SetProperties(const wchar_t* const* names, const PROPVARIANT* values, std::uint32_t count) = 0;

protected:
    ~ISetProperties() = default;
};

struct IArchiveOpenCallback : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x10);
    // Either pointer may be null when that total is unknown, so check each before reading it.
    virtual HRESULT SetTotal(const std::uint64_t* files, const std::uint64_t* bytes) = 0;
    virtual HRESULT SetCompleted(const std::uint64_t* files, const std::uint64_t* bytes) = 0;

protected:
    ~IArchiveOpenCallback() = default;
};

// Asked by decoders before a large allocation (a RAR dictionary, for one); without an answer
// the engine sets no limit of its own.
struct IArchiveRequestMemoryUseCallback : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x09);
    virtual HRESULT RequestMemoryUse(std::uint32_t flags, std::uint32_t indexType, std::uint32_t index,
                                     const wchar_t* path, std::uint64_t requiredSize, std::uint64_t* allowedSize,
                                     std::uint32_t* answerFlags) = 0;

protected:
    ~IArchiveRequestMemoryUseCallback() = default;
};

// RequestMemoryUse answers: without kMemoryUseAllow the engine fails with E_OUTOFMEMORY.
constexpr std::uint32_t kMemoryUseAllow = 1;

// kAskSkip occurs in solid archives, where unwanted items must still be decoded to reach a later
// one.
enum AskMode : std::int32_t { kAskExtract = 0, kAskTest = 1, kAskSkip = 2, kAskReadExternal = 3 };

// Outcome of a single item. Extract can return S_OK although items failed, so these values have to
// be collected in SetOperationResult.
enum OperationResult : std::int32_t {
    kResultOk = 0,
    kResultUnsupportedMethod = 1,
    kResultDataError = 2,
    kResultCrcError = 3,
    kResultUnavailable = 4,
    kResultUnexpectedEnd = 5,
    kResultDataAfterEnd = 6,
    kResultIsNotArc = 7,
    kResultHeadersError = 8,
    kResultWrongPassword = 9,
};

// For each item the engine calls GetStream, then PrepareOperation, then SetOperationResult. State
// kept for the current item must survive across these calls.
struct IArchiveExtractCallback : IProgress {
    using Base = IProgress;
    static constexpr GUID iid = engineIid(0x06, 0x20);
    // The engine releases the returned stream, so an implementation hands over a reference of its
    // own, as ComPtr::detach does. A null stream with S_OK means that no output is wanted.
    virtual HRESULT GetStream(std::uint32_t index, ISequentialOutStream** stream, std::int32_t askMode) = 0;
    virtual HRESULT PrepareOperation(std::int32_t askMode) = 0;
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;

protected:
    ~IArchiveExtractCallback() = default;
};

// The engine looks for this on the open callback through QueryInterface; the object passed to Open
// therefore has to implement both for multi-volume archives.
struct IArchiveOpenVolumeCallback : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x30);
    virtual HRESULT GetProperty(PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetStream(const wchar_t* name, IInStream** stream) = 0;

protected:
    ~IArchiveOpenVolumeCallback() = default;
};

// Offered by the handlers that hand out an item's data as a stream of their own.
struct IInArchiveGetStream : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x40);
    virtual HRESULT GetStream(std::uint32_t index, ISequentialInStream** stream) = 0;

protected:
    ~IInArchiveGetStream() = default;
};

struct IInArchive : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x60);
    virtual HRESULT Open(IInStream* stream, const std::uint64_t* maxCheckStartPosition,
                         IArchiveOpenCallback* callback) = 0;
    virtual HRESULT Close() = 0;
    virtual HRESULT GetNumberOfItems(std::uint32_t* count) = 0;
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT Extract(const std::uint32_t* indices, std::uint32_t count, std::int32_t testMode,
                            IArchiveExtractCallback* callback) = 0;
    virtual HRESULT GetArchiveProperty(PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetNumberOfProperties(std::uint32_t* count) = 0;
    virtual HRESULT GetPropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) = 0;
    virtual HRESULT GetNumberOfArchiveProperties(std::uint32_t* count) = 0;
    virtual HRESULT GetArchivePropertyInfo(std::uint32_t index, BSTR* name, PROPID* propId, VARTYPE* type) = 0;

protected:
    ~IInArchive() = default;
};

struct IArchiveUpdateCallback : IProgress {
    using Base = IProgress;
    static constexpr GUID iid = engineIid(0x06, 0x80);
    // newData and newProperties are 0 or 1. An item with no counterpart in the old archive reports
    // 0xFFFFFFFF as indexInArchive.
    virtual HRESULT GetUpdateItemInfo(std::uint32_t index, std::int32_t* newData, std::int32_t* newProperties,
                                      std::uint32_t* indexInArchive) = 0;
    virtual HRESULT GetProperty(std::uint32_t index, PROPID propId, PROPVARIANT* value) = 0;
    virtual HRESULT GetStream(std::uint32_t index, ISequentialInStream** stream) = 0;
    virtual HRESULT SetOperationResult(std::int32_t result) = 0;

protected:
    ~IArchiveUpdateCallback() = default;
};

// The Base chain has two steps here, through IArchiveUpdateCallback to IProgress, so one listed
// interface answers for all three ids.
struct IArchiveUpdateCallback2 : IArchiveUpdateCallback {
    using Base = IArchiveUpdateCallback;
    static constexpr GUID iid = engineIid(0x06, 0x82);
    virtual HRESULT GetVolumeSize(std::uint32_t index, std::uint64_t* size) = 0;
    virtual HRESULT GetVolumeStream(std::uint32_t index, ISequentialOutStream** stream) = 0;

protected:
    ~IArchiveUpdateCallback2() = default;
};

// Asked by the handlers, where present, about each old entry they copy or pack again.
struct IArchiveUpdateCallbackFile : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0x83);
    virtual HRESULT GetStream2(std::uint32_t index, ISequentialInStream** stream, std::uint32_t notifyOp) = 0;
    // indexType 1: index is the entry's index in the old archive; 3: in the new one.
    virtual HRESULT ReportOperation(std::uint32_t indexType, std::uint32_t index, std::uint32_t notifyOp) = 0;

protected:
    ~IArchiveUpdateCallbackFile() = default;
};

struct IOutArchive : IUnknown {
    static constexpr GUID iid = engineIid(0x06, 0xA0);
    virtual HRESULT UpdateItems(ISequentialOutStream* stream, std::uint32_t count,
                                IArchiveUpdateCallback* callback) = 0;
    virtual HRESULT GetFileTimeType(std::uint32_t* type) = 0;

protected:
    ~IOutArchive() = default;
};

}  // namespace bit7z::engine
