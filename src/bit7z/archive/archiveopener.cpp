#include "bit7z/archive/archiveopener.hpp"

#include "bit7z/bitformattable.hpp"
#include "bit7z/libraryaccess.hpp"

#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/archive/formatcandidates.hpp"
#include "bit7z/archive/opencallback.hpp"
#include "bit7z/archive/tarball.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/engine/handlerregistry.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/engine/utf16.hpp"
#include "platform/path_parts.h"

#include <cwctype>
#include <optional>
#include <vector>

namespace bit7z::archive {

using namespace engine;

namespace {

// Enough for the signatures the engine places deepest (ISO and UDF descriptors at 32 KiB) and
// for the recognisers that look at file-system structures.
constexpr std::size_t kHeadSize = 1u << 20;

// How far the handlers that search for their signature look, as the engine's own tool lets them.
constexpr std::uint64_t kSignatureSearchLimit = std::uint64_t{1} << 23;

constexpr std::uint32_t kUtf8CodePage = 65001;

// Zip names without the UTF-8 flag are in the creator's local charset, which on Linux is
// UTF-8; the engine's tool reads them so too, while the handler alone would take them as
// Latin-1.
void readNamesAsUtf8(IInArchive& archive) {
    const ComPtr<ISetProperties> properties = ComPtr<IInArchive>::share(&archive).query<ISetProperties>();
    if (!properties) {
        return;
    }
    const wchar_t* const names[] = {L"cp"};
    const PropVariant codePage(kUtf8CodePage);
    properties->SetProperties(names, codePage.get(), 1);
}

std::vector<std::uint8_t> readHead(IInStream& stream) {
    std::vector<std::uint8_t> head(kHeadSize);
    std::size_t filled = 0;
    if (stream.Seek(0, kSeekSet, nullptr) != S_OK) {
        return {};
    }
    while (filled < head.size()) {
        std::uint32_t got = 0;
        const auto want = static_cast<std::uint32_t>(head.size() - filled);
        if (stream.Read(head.data() + filled, want, &got) != S_OK || got == 0) {
            break;
        }
        filled += got;
    }
    head.resize(filled);
    return head;
}

// The extension that names the content: for joined volumes the one before ".001".
std::wstring contentExtension(const std::wstring& path, bool joinedVolumes) {
    std::wstring_view name = arcbridge::platform::fileName(path);
    if (joinedVolumes && name.size() > 4) {
        name.remove_suffix(4);
    }
    std::wstring extension(arcbridge::platform::fileExtension(name));
    for (wchar_t& c : extension) {
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    }
    return extension;
}

class Opener {
public:
    Opener(const BitAbstractArchiveHandler& handler, ComPtr<IInStream> stream, const std::wstring& path)
        : handler_(handler), stream_(std::move(stream)), path_(path), scope_(handler) {}

    const ComPtr<IInStream>& stream() const noexcept { return stream_; }

    // True when the handler for the format opened the stream. searchLimit: how far into the
    // stream a handler that searches for its signature may look; null for the start only.
    bool tryOpen(std::uint8_t formatId, OpenedArchive& opened, const std::uint64_t* searchLimit = nullptr) {
        ComPtr<IInArchive> archive = open(formatId, searchLimit);
        if (!archive) {
            return false;
        }
        opened.archive = std::move(archive);
        opened.formatId = formatId;
        if (scope_.passwordAsked()) {
            opened.password = scope_.password();
        }
        return true;
    }

    // A first volume named as GNU split names its pieces (name.aa, xaa, set_aa ...) or as
    // name.01: the engine's Split handler computes the name of each further volume and asks
    // the open callback for it, which hands out files of the archive's own folder only. When
    // it finds at least one, the stream becomes the joined volumes and the result is the name
    // of what they hold (the first volume's name without its volume suffix).
    std::optional<std::wstring> joinNamedVolumes() {
        ComPtr<IInArchive> split = open(BitFormatId::Split);
        if (!split) {
            return std::nullopt;
        }
        PropVariant volumes;
        PropVariant name;
        ComPtr<ISequentialInStream> joined;
        const ComPtr<IInArchiveGetStream> items = split.query<IInArchiveGetStream>();
        if (split->GetArchiveProperty(kpidNumVolumes, volumes.get()) == S_OK && volumes.toUInt64() > 1 && items &&
            items->GetStream(0, joined.put()) == S_OK && joined) {
            split->GetProperty(0, kpidPath, name.get());
        }
        // The joined stream keeps the volumes open; the handler is no longer needed.
        split->Close();
        ComPtr<IInStream> seekable = joined.query<IInStream>();
        if (!seekable) {
            return std::nullopt;
        }
        stream_ = std::move(seekable);
        return name.isString() ? fromUtf16(name.toStringView()) : std::wstring();
    }

    [[noreturn]] void fail() const {
        if (scope_.passwordAsked()) {
            throw BitException("Failed to open the archive", BitError::WrongPassword);
        }
        if (lastResult_ == S_FALSE || lastResult_ == S_OK) {
            throw BitException("Failed to open the archive", makeOperationCode(kResultIsNotArc));
        }
        throw BitException("Failed to open the archive", makeHresultCode(lastResult_));
    }

private:
    // The handler for the format with the stream open, or null when it refused the stream.
    ComPtr<IInArchive> open(std::uint8_t formatId, const std::uint64_t* searchLimit = nullptr) {
        ComPtr<IInArchive> archive = LibraryAccess::createInArchive(handler_.library(), formatId);
        if (formatId == BitFormatId::Zip) {
            readNamesAsUtf8(*archive);
        }
        HRESULT result = stream_->Seek(0, kSeekSet, nullptr);
        if (result == S_OK) {
            const ComPtr<OpenCallback> callback = makeComObject<OpenCallback>(scope_, path_);
            result = archive->Open(stream_.get(), searchLimit, callback.get());
        }
        scope_.rethrowError();
        if (result != S_OK) {
            lastResult_ = result;
            return {};
        }
        return archive;
    }

    const BitAbstractArchiveHandler& handler_;
    ComPtr<IInStream> stream_;
    const std::wstring& path_;
    CallbackScope scope_;
    HRESULT lastResult_ = S_OK;
};

OpenedArchive openStream(const BitAbstractArchiveHandler& handler, const BitInFormat& format,
                         const ComPtr<IInStream>& stream, const std::wstring& path, bool joinedVolumes) {
    Opener opener(handler, stream, path);
    std::wstring contentName = path;
    bool joined = joinedVolumes;
    if (!joinedVolumes && !path.empty() && format != BitFormat::Split) {
        if (std::optional<std::wstring> inner = opener.joinNamedVolumes()) {
            contentName = std::move(*inner);
            joined = true;
        }
    }
    OpenedArchive opened;
    if (format != BitFormat::Auto) {
        if (!opener.tryOpen(format.value(), opened)) {
            opener.fail();
        }
        return opened;
    }
    const std::vector<std::uint8_t> head = readHead(*opener.stream());
    for (const std::uint8_t formatId :
         formatCandidates(LibraryAccess::handlers(handler.library()), head.data(), head.size(),
                          contentExtension(contentName, joinedVolumes), joined)) {
        if (opener.tryOpen(formatId, opened)) {
            return opened;
        }
    }
    // Nothing opens at the start: an archive may follow a stub that no handler knows (a
    // self-extractor's loader), which the handlers that search for their signature find.
    for (const HandlerInfo& info : LibraryAccess::handlers(handler.library()).handlers()) {
        if ((info.flags & kHandlerFlagFindSignature) != 0 &&
            opener.tryOpen(info.formatId, opened, &kSignatureSearchLimit)) {
            return opened;
        }
    }
    opener.fail();
}

// An rpm package is a header before its payload, one compressed cpio stream, which the
// package names as its main item. The engine's own tool extracts what that item holds, so the
// payload's handler becomes the archive. A payload that no handler opens leaves the package.
void openPayload(const BitAbstractArchiveHandler& handler, OpenedArchive& opened, const std::wstring& path) {
    PropVariant main;
    const ComPtr<IInArchiveGetStream> items = opened.archive.query<IInArchiveGetStream>();
    if (opened.formatId != BitFormatId::Rpm || !items ||
        opened.archive->GetArchiveProperty(kpidMainSubfile, main.get()) != S_OK || main.get()->vt == VT_EMPTY) {
        return;
    }
    const auto index = static_cast<std::uint32_t>(main.toUInt64());
    ComPtr<ISequentialInStream> payload;
    if (items->GetStream(index, payload.put()) != S_OK || !payload) {
        return;
    }
    const ComPtr<IInStream> seekable = payload.query<IInStream>();
    PropVariant name;
    if (!seekable || opened.archive->GetProperty(index, kpidPath, name.get()) != S_OK || !name.isString()) {
        return;
    }
    const std::wstring payloadPath = std::wstring(arcbridge::platform::folderPart(path)) +
                                     std::wstring(arcbridge::platform::lastComponent(fromUtf16(name.toStringView())));
    try {
        OpenedArchive inner = openStream(handler, BitFormat::Auto, seekable, payloadPath, false);
        inner.container = std::move(opened.archive);
        inner.contentPath = payloadPath;
        opened = std::move(inner);
    } catch (const BitException&) {
    }
}

// A one-stream archive whose content is a tar becomes the tar, when the handler asks for it.
void openTarballContent(const BitAbstractArchiveHandler& handler, OpenedArchive& opened, IInStream& stream) {
    if (!handler.readsTarballs() || opened.container || !holdsOneStream(opened.formatId)) {
        return;
    }
    std::uint64_t packedSize = 0;
    const ComPtr<IStreamGetSize> sized = ComPtr<IInStream>::share(&stream).query<IStreamGetSize>();
    if (sized) {
        sized->GetSize(&packedSize);
    }
    ComPtr<IInArchive> tar = openTarball(handler.library(), opened.archive, packedSize);
    if (!tar) {
        return;
    }
    opened.container = std::move(opened.archive);
    opened.archive = std::move(tar);
    opened.tarballCompressionId = opened.formatId;
    opened.formatId = kTarFormatId;
}

}  // namespace

OpenedArchive openArchive(const BitAbstractArchiveHandler& handler, const BitInFormat& format,
                          const ComPtr<IInStream>& stream, const std::wstring& path, bool joinedVolumes) {
    OpenedArchive opened = openStream(handler, format, stream, path, joinedVolumes);
    opened.contentPath = path;
    openPayload(handler, opened, path);
    openTarballContent(handler, opened, *stream);
    return opened;
}

}  // namespace bit7z::archive
