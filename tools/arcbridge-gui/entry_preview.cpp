#include "entry_preview.h"

#include "window_call.h"

#include <arcbridge/interface/Bit7zDelegate.h>

#include <QMimeDatabase>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace gui {

// What the threads and the preview share: the newest request's number, and whether the
// preview is still there to be told (under the lock, so that it is not destroyed while told).
struct EntryPreview::Shared {
    std::mutex lock;
    bool alive = true;
    std::atomic<std::uint64_t> newest{0};
};

EntryPreview::EntryPreview(QObject* parent) : QObject(parent), shared_(std::make_shared<Shared>()) {}

EntryPreview::~EntryPreview() {
    {
        std::lock_guard guard(shared_->lock);
        shared_->alive = false;
    }
    shared_->newest.fetch_add(1);  // the running reads stop at their next Progress call
    for (Running& read : running_) {
        read.thread.join();
    }
}

EntryPreview::Kind EntryPreview::kindFor(const QString& name, std::uint64_t size) {
    if (size == 0 || size > largest) {
        return Kind::None;
    }
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.name().startsWith(QLatin1String("image/"))) {
        return Kind::Image;
    }
    return type.inherits(QStringLiteral("text/plain")) ? Kind::Text : Kind::None;
}

void EntryPreview::cancel() { shared_->newest.fetch_add(1); }

void EntryPreview::request(const std::wstring& archive, std::uint32_t index, Kind kind, std::wstring password) {
    const std::uint64_t number = shared_->newest.fetch_add(1) + 1;
    // Threads that ended are joined here, so that they do not pile up.
    std::erase_if(running_, [](Running& read) {
        if (!read.done->load()) {
            return false;
        }
        read.thread.join();
        return true;
    });
    auto done = std::make_shared<std::atomic<bool>>(false);
    running_.push_back(
        {done, std::thread([shared = shared_, self = this, archive, index, kind, number, done,
                            password = std::move(password)]() mutable {
             std::vector<unsigned char> bytes;
             bool failed = false;
             {
                 Bit7zDelegate delegate(L"arcbridge-gui", Bit7ZHandleType::HandleBit7z);
                 delegate.SetProgressCallback([&](double) { return shared->newest.load() == number; });
                 delegate.SetExceptionCallback([&](std::int32_t, const std::wstring&, std::wstring) { failed = true; });
                 delegate.SetFilePasswordCallback([](bool, const std::wstring&) { return std::wstring(); });
                 if (!password.empty()) {
                     delegate.setUnCompressPassword(password);
                 }
                 std::fill(password.begin(), password.end(), L'\0');
                 delegate.Extract(archive, bytes, index);
                 delegate.clearParam();
             }
             QString text;
             QImage image;
             if (!failed && kind == Kind::Text) {
                 text = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<qsizetype>(std::min<std::size_t>(bytes.size(), 64 << 10)));
             } else if (!failed && kind == Kind::Image) {
                 image.loadFromData(bytes.data(), static_cast<int>(bytes.size()));
             }
             {
                 std::lock_guard guard(shared->lock);
                 if (shared->alive && shared->newest.load() == number) {
                     postToWindow(self, [self, text, image] { emit self->ready(text, image); });
                 }
             }
             done->store(true);
         })});
}

}  // namespace gui
