#include "bit7z/bitinputarchive.hpp"

#include "bit7z/archive/archiveopener.hpp"
#include "bit7z/archive/callbackscope.hpp"
#include "bit7z/archive/extractcallback.hpp"
#include "bit7z/archive/foldertarget.hpp"
#include "bit7z/archive/isolinks.hpp"
#include "bit7z/archive/itemproperties.hpp"
#include "bit7z/archive/memorytargets.hpp"
#include "bit7z/archive/safepath.hpp"
#include "bit7z/biterror.hpp"
#include "bit7z/bitexception.hpp"
#include "bit7z/cancellation.hpp"
#include "bit7z/disk/checkedoutput.hpp"
#include "bit7z/disk/entryplace.hpp"
#include "bit7z/disk/hardlinks.hpp"
#include "bit7z/engine/propids.hpp"
#include "bit7z/engine/propvariant.hpp"
#include "bit7z/names/decodednames.hpp"
#include "bit7z/streams/bufferinstream.hpp"
#include "bit7z/streams/fileinstream.hpp"
#include "platform/utf8.h"

#include <algorithm>

namespace bit7z {

using namespace engine;

namespace {

constexpr const char* kTestFailed = "Failed to test the archive";

// The length test must come first, or the subtraction would wrap for a text shorter than the tail.
// For "a.001" and ".001" the comparison starts at 5 - 4 = 1.
bool endsWith(const std::wstring& text, const std::wstring& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::uint32_t> sortedUnique(std::vector<std::uint32_t> indices) {
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// The tail follows the number directly: index 7 with " to the buffer" reads "Cannot extract item
// at the index 7 to the buffer".
[[noreturn]] void throwItemError(std::uint32_t index, const char* tail, BitError error) {
    throw BitException("Cannot extract item at the index " + std::to_string(index) + tail, error);
}

}  // namespace

struct BitInputArchive::Impl {
    const BitAbstractArchiveHandler& handler;
    std::wstring path;
    ComPtr<IInStream> stream;
    ComPtr<IInArchive> container;  // declared before archive, so that it is released after it
    ComPtr<IInArchive> archive;
    // Names an item that records no name: path, or the payload's name inside a package.
    std::wstring contentPath;
    const BitInFormat* format = nullptr;
    // A handler of the engine that has no descriptor among the constants.
    std::unique_ptr<BitInFormat> unlistedFormat;
    std::optional<arcbridge::platform::SecretText> openPassword;
    std::uint32_t count = 0;
    std::optional<archive::ListedProperties> listed;
    std::uint8_t tarballCompressionId = 0;

    Impl(const BitAbstractArchiveHandler& owner, std::wstring archivePath)
        : handler(owner), path(std::move(archivePath)) {}
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    ~Impl() {
        if (archive) {
            archive->Close();
        }
        if (container) {
            container->Close();
        }
    }

    void open(bool joinedVolumes) {
        archive::OpenedArchive opened = archive::openArchive(handler, handler.format(), stream, path, joinedVolumes);
        if (opened.formatId == BitFormat::Iso.value() && !opened.container && stream) {
            opened.archive = archive::withIsoLinks(std::move(opened.archive), *stream);
        }
        archive = names::withDecodedNames(std::move(opened.archive), opened.formatId, handler.nameEncoding(),
                                          opened.container ? nullptr : stream.get());
        container = std::move(opened.container);
        contentPath = std::move(opened.contentPath);
        openPassword = std::move(opened.password);
        tarballCompressionId = opened.tarballCompressionId;
        format = findFormat(opened.formatId);
        if (format == nullptr) {
            unlistedFormat = std::make_unique<BitInFormat>(opened.formatId);
            format = unlistedFormat.get();
        }
        if (const HRESULT result = archive->GetNumberOfItems(&count); result != S_OK) {
            throw BitException("Failed to open the archive", makeHresultCode(result));
        }
        listed.emplace(*archive);
    }

    // The callback scope is made anew for each run. A null target also selects the message for a
    // failed test.
    void run(const std::vector<std::uint32_t>& indices, archive::ExtractTarget* target) const {
        archive::CallbackScope scope(handler, openPassword);
        archive::runExtraction(*archive, streamSize(), scope, indices, target,
                               target != nullptr ? kExtractFailed : kTestFailed);
    }

    // The packed bytes there are to read: the file, the joined volumes, or the buffer.
    std::uint64_t streamSize() const {
        // Gives 0 when the stream cannot tell its size or the question fails; neither stops the
        // extraction.
        std::uint64_t size = 0;
        const ComPtr<IStreamGetSize> sized = stream.query<IStreamGetSize>();
        return sized && sized->GetSize(&size) == S_OK ? size : 0;
    }

    // The options of an extraction into outDir by this archive's handler.
    archive::FolderTargetOptions folderOptions(const std::wstring& outDir) const {
        return {outDir,
                -1,
                contentPath,
                format->value(),
                handler.restoreLinks(),
                true,
                handler.overwriteCallback(),
                handler.heldFixUps(),
                handler.stripComponents()};
    }

    // A direct extraction keeps what it finished whole: a file the engine found damaged (a
    // wrong password can decode to data that only the checksum refuses) or left half written
    // goes.
    void runKeepingWhole(const std::vector<std::uint32_t>& indices, archive::FolderTarget& target) const {
        try {
            run(indices, &target);
        } catch (...) {
            // A BitException during the clean-up is swallowed so that the failure of the run
            // itself is the one rethrown.
            try {
                target.dropUnsound();
            } catch (const BitException&) {
            }
            throw;
        }
        // Only after a run without failure: the entries that could be written are in place before
        // the skipped ones are reported.
        target.throwIfSkipped();
    }

    // The entry whose data a single entry has: the one a hard link names.
    std::uint32_t dataIndexOf(std::uint32_t index) const {
        return disk::dataIndexOf(*archive, *listed, count, index).value_or(index);
    }

    // The one item that goes into memory: it must exist and not be a folder.
    void checkSingle(std::uint32_t index) const {
        // The range is tested first, because the folder test below asks the engine about this very
        // index.
        if (index >= count) {
            throwItemError(index, "", BitError::InvalidIndex);
        }
        if (archive::itemIsDir(*archive, index)) {
            throwItemError(index, " to the buffer", BitError::ItemIsAFolder);
        }
    }
};

BitInputArchive::BitInputArchive(const BitAbstractArchiveHandler& handler, const std::wstring& path)
    : impl_(std::make_unique<Impl>(handler, path)) {
    const std::string file = arcbridge::platform::toUtf8(path);
    // The Split handler joins the volumes itself, through the open callback.
    const bool joined = handler.format() != BitFormat::Split && endsWith(path, L".001");
    // "data.7z.001" is opened with its sibling volumes as one stream; any other path, or the Split
    // format, gives a list of one file.
    impl_->stream = joined ? streams::FileInStream::openArchive(file) : streams::FileInStream::open({file});
    impl_->open(joined);
}

BitInputArchive::BitInputArchive(const BitAbstractArchiveHandler& handler, const buffer_t& input)
    : impl_(std::make_unique<Impl>(handler, std::wstring())) {
    // The stream must be in place before open(). A buffer has no volumes to join, hence false.
    impl_->stream = streams::BufferInStream::create(input);
    impl_->open(false);
}

// Defined here, where Impl is complete; the header only declares it, and unique_ptr cannot delete
// an incomplete type.
BitInputArchive::~BitInputArchive() = default;

const std::wstring& BitInputArchive::archivePath() const noexcept { return impl_->path; }

const BitInFormat& BitInputArchive::detectedFormat() const noexcept { return *impl_->format; }

const BitAbstractArchiveHandler& BitInputArchive::handler() const noexcept { return impl_->handler; }

IInArchive& BitInputArchive::nativeArchive() const noexcept { return *impl_->archive; }

const archive::ListedProperties& BitInputArchive::listedProperties() const noexcept { return *impl_->listed; }

std::uint8_t BitInputArchive::tarballCompressionId() const noexcept { return impl_->tarballCompressionId; }

std::uint64_t BitInputArchive::storedSize() const { return impl_->streamSize(); }

std::uint32_t BitInputArchive::itemsCount() const { return impl_->count; }

std::wstring BitInputArchive::nameEncoding() const { return names::usedNameEncoding(*impl_->archive); }

std::vector<BitArchiveItem> BitInputArchive::items() const {
    std::vector<BitArchiveItem> result;
    result.reserve(impl_->count);
    for (std::uint32_t index = 0; index < impl_->count; ++index) {
        result.emplace_back(*this, index);
    }
    return result;
}

BitArchiveItem BitInputArchive::itemAt(std::uint32_t index) const {
    if (index >= impl_->count) {
        throw BitException("Invalid item index " + std::to_string(index), BitError::InvalidIndex);
    }
    return BitArchiveItem(*this, index);
}

// The index goes to the engine unchecked, so callers must keep it below itemsCount().
bool BitInputArchive::isItemFolder(std::uint32_t index) const { return archive::itemIsDir(*impl_->archive, index); }

bool BitInputArchive::isItemEncrypted(std::uint32_t index) const { return itemProperty(index, kpidEncrypted).toBool(); }

PropVariant BitInputArchive::itemProperty(std::uint32_t index, std::uint32_t propertyId) const {
    return archive::readProperty(*impl_->archive, index, propertyId);
}

PropVariant BitInputArchive::archiveProperty(std::uint32_t propertyId) const {
    PropVariant value;
    if (const HRESULT result = impl_->archive->GetArchiveProperty(propertyId, value.get()); result != S_OK) {
        throw BitException("Failed to read the archive property", makeHresultCode(result));
    }
    return value;
}

std::wstring BitInputArchive::outputPathOf(const std::wstring& folder, const std::wstring& entryPath,
                                           const std::wstring& archivePath, const BitInFormat& format) {
    const std::wstring path = entryPath.empty() ? archive::unnamedItemName(archivePath, format.value()) : entryPath;
    std::string relative;
    for (const std::string& component : archive::safeComponents(path)) {
        relative += (relative.empty() ? "" : "/") + component;
    }
    return relative.empty() ? std::wstring() : folder + arcbridge::platform::fromUtf8(relative);
}

void BitInputArchive::extractTo(const std::wstring& outDir) const {
    archive::FolderTarget target(*impl_->archive, *impl_->listed, impl_->folderOptions(outDir));
    impl_->runKeepingWhole({}, target);
}

void BitInputArchive::extractTo(const std::wstring& outDir, const std::vector<std::uint32_t>& indices) const {
    if (indices.empty()) {
        throw BitException("Cannot extract items", BitError::IndicesNotSpecified);
    }
    for (const std::uint32_t index : indices) {
        if (index >= impl_->count) {
            throwItemError(index, "", BitError::InvalidIndex);
        }
    }
    // The engine expects ascending indices; solid archives then decode each block once.
    std::vector<std::uint32_t> sorted = sortedUnique(indices);
    archive::FolderTarget target(*impl_->archive, *impl_->listed, impl_->folderOptions(outDir));
    // A hard link chosen without the entry it names gets that entry's data.
    const auto sources = disk::missingHardLinkSources(*impl_->archive, *impl_->listed, impl_->count, sorted,
                                                      impl_->handler.stripComponents());
    for (const auto& [named, link] : sources) {
        if (target.writeDataFor(named, link)) {
            sorted.push_back(named);
        }
    }
    impl_->runKeepingWhole(sources.empty() ? sorted : sortedUnique(sorted), target);
}

void BitInputArchive::extractCheckedTo(const std::wstring& outDir) const {
    disk::CheckedOutput output(outDir);
    // The links and folder attributes are made once the entries are in place: in the hidden
    // folder a folder's read-only bits would keep its entries from moving out.
    archive::FolderTargetOptions options = impl_->folderOptions(outDir);
    options.folder = output.hiddenFolder();
    options.finishHere = false;
    // The hidden folder starts empty: what the question meets there is an earlier entry of the
    // same place, which it treats as it treats the host's files; it is asked again when the
    // entries take their place.
    archive::FolderTarget target(*impl_->archive, *impl_->listed, options);
    const disk::OverwriteQuestion question(impl_->handler.overwriteCallback(), outDir);
    output.folder().setFolderInTheWay(
        [&question](int parent, const disk::Place& place) { return question.forFolder(parent, place); });
    try {
        impl_->run({}, &target);
    } catch (const BitException& error) {
        // These end the run where a direct extraction would have ended: what it finished
        // stays, as it would have. The failure reported is the run's, whatever the moves meet.
        if (isCancellation(error) || target.writeFailed()) {
            target.dropUnsound();
            try {
                output.moveIntoPlace(question);
            } catch (const BitException&) {
            }
        }
        throw;
    }
    // Entries skipped while writing come first in the archive's order; the others then met
    // their place. Cancel leaves the entries not yet moved out, as a stop would have.
    const std::optional<BitSkippedItems> notMoved = output.moveIntoPlace(question);
    // The links come last, and so does their report: a link may fail because an entry did.
    const std::optional<BitSkippedItems> linksLeftOut = target.applyDeferred(output.folder(), question);
    output.removeHidden();
    target.throwIfSkipped();
    if (notMoved) {
        throw *notMoved;
    }
    if (linksLeftOut) {
        throw *linksLeftOut;
    }
}

void BitInputArchive::extractItemAs(const std::wstring& folder, std::uint32_t index, const std::wstring& entryPath,
                                    const std::wstring& finalName) const {
    if (index >= impl_->count) {
        throwItemError(index, "", BitError::InvalidIndex);
    }
    disk::CheckedOutput output(folder);
    archive::FolderTargetOptions options = impl_->folderOptions(folder);
    options.folder = output.hiddenFolder();
    options.ask = {};
    // The host names its final place: its stored path is kept whole in the hidden folder.
    options.stripComponents = 0;
    // Its folders go with the hidden folder: nothing waits for later.
    options.heldFixUps = nullptr;
    {
        archive::FolderTarget target(*impl_->archive, *impl_->listed, options);
        impl_->runKeepingWhole({index}, target);
    }
    const disk::Place written = archive::safeComponents(
        entryPath.empty() ? archive::unnamedItemName(impl_->contentPath, impl_->format->value()) : entryPath);
    const disk::OverwriteQuestion question(impl_->handler.overwriteCallback(), folder);
    output.moveOut(written, archive::safeComponents(finalName), question);
    output.removeHidden();
}

void BitInputArchive::extractTo(buffer_t& output, std::uint32_t index) const {
    impl_->checkSingle(index);
    buffer_t bytes;
    archive::BufferTarget target(*impl_->archive, bytes);
    impl_->run({impl_->dataIndexOf(index)}, &target);
    output = std::move(bytes);
}

void BitInputArchive::extractTo(std::ostream& output, std::uint32_t index) const {
    impl_->checkSingle(index);
    archive::StreamTarget target(output);
    impl_->run({impl_->dataIndexOf(index)}, &target);
}

void BitInputArchive::extractTo(item_map& output) const {
    std::vector<std::uint32_t> files;
    for (std::uint32_t index = 0; index < impl_->count; ++index) {
        if (!archive::itemIsDir(*impl_->archive, index)) {
            files.push_back(index);
        }
    }
    if (files.empty()) {
        return;
    }
    archive::MapTarget target(*impl_->archive, *impl_->listed, impl_->count, output,
                              archive::unnamedItemName(impl_->contentPath, impl_->format->value()));
    impl_->run(files, &target);
}

void BitInputArchive::extractTo(archive::ExtractTarget& target) const { impl_->run({}, &target); }

const std::optional<arcbridge::platform::SecretText>& BitInputArchive::openingPassword() const noexcept {
    return impl_->openPassword;
}

std::vector<std::string> BitInputArchive::linkTexts(const std::vector<std::uint32_t>& indices) const {
    archive::LinkTextTarget target(indices);
    impl_->run(indices, &target);
    std::vector<std::string> texts = target.texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i] = names::decodedLinkData(*impl_->archive, indices[i], texts[i]);
    }
    return texts;
}

void BitInputArchive::test() const { impl_->run({}, nullptr); }

}  // namespace bit7z
