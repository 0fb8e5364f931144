#include "bit7z/bitfilecompressor.hpp"
#include "bit7z/libraryaccess.hpp"

#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/bitextractor.hpp"
#include "bit7z/bitinputarchive.hpp"
#include "bit7z/compress/compressionerror.hpp"
#include "bit7z/compress/compressionproperties.hpp"
#include "bit7z/compress/decodedentries.hpp"
#include "bit7z/compress/itemwalk.hpp"
#include "bit7z/compress/oldarchive.hpp"
#include "bit7z/compress/outputtarget.hpp"
#include "bit7z/compress/updatecallback.hpp"
#include "bit7z/compress/updatelist.hpp"
#include "bit7z/engine/comobject.hpp"
#include "platform/utf8.h"

#include <algorithm>

namespace bit7z {

namespace {

using compress::InputItem;
using compress::OutputTarget;

[[noreturn]] void throwMultipleFiles() {
    throw BitException::withDescription("Cannot compress multiple files",
                                        make_error_code(BitError::UnsupportedOperation));
}

// A folder counts as several even when it stands alone, because it can bring other entries with
// it. One file gives false, one folder true, two files true, an empty list false.
bool holdsSeveral(const std::vector<InputItem>& items) {
    return items.size() > 1 ||
           std::any_of(items.begin(), items.end(), [](const auto& item) { return item.isFolder(); });
}

// Tar keeps what the other writers drop: owners with their names, hard links as links, times
// to the nanosecond (in pax headers), as GNU tar and bsdtar store them.
bool keepsOwners(const BitFileCompressor& compressor) { return compressor.compressionFormat() == BitFormat::Tar; }

std::vector<InputItem> collectInputs(const BitFileCompressor& compressor, std::vector<InputItem> items) {
    if (!compressor.compressionFormat().hasMultipleItems()) {
        if (holdsSeveral(items)) {
            throwMultipleFiles();
        }
        compress::followLinks(items);
    }
    if (keepsOwners(compressor)) {
        compress::markHardLinks(items);
    }
    return items;
}

std::unique_ptr<OutputTarget> makeFileTarget(const BitFileCompressor& compressor, const std::string& path) {
    return compressor.volumeSize() > 0 ? compress::makeVolumeTarget(path, compressor.volumeSize())
                                       : compress::makeFileTarget(path);
}

engine::ComPtr<engine::IOutArchive> newArchive(const BitFileCompressor& compressor, bool diskInputs) {
    auto archive = LibraryAccess::createOutArchive(compressor.library(), compressor.compressionFormat().value());
    compress::applyProperties(compressor, *archive, diskInputs);
    return archive;
}

// The engine writes the callback's entries; the target takes the archive once it succeeded.
// Inputs that changed as they were read, or were left out, fail the call once the archive of
// the others is in place, as GNU tar keeps its archive and exits with a failure.
void run(engine::IOutArchive& archive, compress::UpdateCallback& callback, OutputTarget& target) {
    engine::HRESULT result = engine::S_OK;
    callback.runEngine([&] { result = archive.UpdateItems(target.stream(), callback.entriesCount(), &callback); });
    callback.rethrowError();
    // A stop answered on the caller's thread after the engine's last report.
    if (result == engine::S_OK && callback.stopRequested()) {
        result = engine::E_ABORT;
    }
    if (result != engine::S_OK) {
        throw compress::compressionError(result);
    }
    target.commit();
    std::vector<std::string> problems = callback.inputProblems();
    if (!problems.empty()) {
        throw BitInputsChanged(std::move(problems), std::error_code(EIO, std::system_category()));
    }
}

void write(const BitFileCompressor& compressor, const BitInputArchive* old, const std::vector<InputItem>& items,
           OutputTarget& target) {
    engine::ComPtr<engine::IOutArchive> archive;
    if (old != nullptr) {
        archive = compress::updaterOf(*old);
        compress::applyProperties(compressor, *archive, true);
    } else {
        archive = newArchive(compressor, true);
    }
    const auto plan = compress::planUpdate(old != nullptr ? compress::entryPaths(*old) : std::vector<std::wstring>{},
                                           items, compressor.updateMode());
    const auto callback = engine::makeComObject<compress::UpdateCallback>(compressor, plan, compressor.keepGoing(),
                                                                          keepsOwners(compressor));
    run(*archive, *callback, target);
}

// Every entry of the input decoded, then compressed as a new entry: the compressor's settings
// apply to all of it. The target is made only once the input decoded.
template <typename MakeTarget>
void rewrite(const BitFileCompressor& compressor, const buffer_t& input, const BitAbstractArchiveHandler* source,
             MakeTarget&& makeTarget) {
    if (input.empty()) {
        write(compressor, nullptr, {}, *makeTarget());
        return;
    }
    const BitExtractor plain(compressor.library(), compressor.compressionFormat());
    const BitInputArchive old(source != nullptr ? *source : plain, input);
    const compress::DecodedEntries decoded(old);
    const auto archive = newArchive(compressor, false);
    const auto callback = engine::makeComObject<compress::UpdateCallback>(compressor, decoded);
    run(*archive, *callback, *makeTarget());
}

// The walk leaves out the archive it writes to, its volumes and its temporary files.
compress::OwnOutput ownOutput(const BitFileCompressor& compressor, const std::wstring& archive) {
    return compress::ownOutputOf(arcbridge::platform::toUtf8(archive), compressor.volumeSize() > 0);
}

void compressToFile(const BitFileCompressor& compressor, const std::vector<InputItem>& items,
                    const std::wstring& archive) {
    const std::string path = arcbridge::platform::toUtf8(archive);
    const compress::Standing standing = compress::standingAt(path, compressor.volumeSize() > 0);
    if (standing == compress::Standing::Nothing) {
        const auto target = makeFileTarget(compressor, path);
        write(compressor, nullptr, items, *target);
        return;
    }
    compress::checkUpdatable(compressor, path, standing);
    // Made first: it holds the archive locked from before it is read until it is replaced.
    const auto target = makeFileTarget(compressor, path);
    const BitInputArchive old(compressor, archive);
    write(compressor, &old, items, *target);
}

}  // namespace

// Only a reference to the format is kept, so the descriptor must outlive the compressor, as the
// BitFormat constants do.
BitFileCompressor::BitFileCompressor(const Bit7zLibrary& library, const BitInOutFormat& format)
    : BitAbstractArchiveHandler(library, L""), format_(format) {}

void BitFileCompressor::setPassword(const std::wstring& password, bool cryptHeaders) {
    BitAbstractArchiveHandler::setPassword(password);
    cryptHeaders_ = cryptHeaders;
}

// A name set twice keeps its place and takes the later value: "tc" = "on" followed by "tc" = "off"
// leaves one pair, "off". Names are compared exactly, so "TC" would be a second property.
void BitFileCompressor::setProperty(const std::wstring& name, const std::wstring& value) {
    for (auto& property : properties_) {
        if (property.first == name) {
            property.second = value;
            return;
        }
    }
    properties_.emplace_back(name, value);
}

void BitFileCompressor::compress(const std::vector<std::wstring>& paths, const std::wstring& archive) const {
    if (!format_.hasMultipleItems() && paths.size() > 1) {
        throwMultipleFiles();
    }
    const compress::OwnOutput own = ownOutput(*this, archive);
    compressToFile(*this, collectInputs(*this, compress::collectPaths(paths, naming_, &own)), archive);
}

void BitFileCompressor::compress(const std::vector<std::wstring>& paths, std::ostream& output) const {
    if (!format_.hasMultipleItems() && paths.size() > 1) {
        throwMultipleFiles();
    }
    const auto items = collectInputs(*this, compress::collectPaths(paths, naming_, nullptr));
    const auto target = compress::makeStreamTarget(output);
    write(*this, nullptr, items, *target);
}

void BitFileCompressor::compressFiles(const std::vector<std::wstring>& files, const std::wstring& archive) const {
    if (!format_.hasMultipleItems() && files.size() > 1) {
        throwMultipleFiles();
    }
    const compress::OwnOutput own = ownOutput(*this, archive);
    compressToFile(*this, collectInputs(*this, compress::collectFiles(files, &own)), archive);
}

void BitFileCompressor::compressDirectory(const std::wstring& folder, const std::wstring& archive,
                                          const std::wstring& filter) const {
    if (!format_.hasMultipleItems()) {
        throwMultipleFiles();
    }
    const compress::OwnOutput own = ownOutput(*this, archive);
    compressToFile(*this, compress::collectMatching(folder, filter, &own), archive);
}

void BitFileCompressor::compress(const buffer_t& input, buffer_t& output,
                                 const BitAbstractArchiveHandler* source) const {
    if (!output.empty()) {
        throw BitException::withDescription("Cannot compress to buffer",
                                            make_error_code(BitError::NonEmptyOutputBuffer));
    }
    // The lambda delays making the target until rewrite() asks for it. Its captured references
    // stay valid because it is called only during this call.
    rewrite(*this, input, source, [&] { return compress::makeBufferTarget(output); });
}

void BitFileCompressor::compress(const buffer_t& input, const std::wstring& archive,
                                 const BitAbstractArchiveHandler* source) const {
    // Unlike the path forms, this one does not look at what stands at the destination, so nothing
    // there is merged into the result.
    rewrite(*this, input, source, [&] { return makeFileTarget(*this, arcbridge::platform::toUtf8(archive)); });
}

}  // namespace bit7z
