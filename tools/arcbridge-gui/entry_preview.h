// The preview of a small text or image entry in the properties panel, read into memory on a
// thread of its own so that the window never waits for the engine (an entry of a solid block
// may need the block decoded before it). A newer request, or the preview's end, stops an
// older one through the Progress callback; only the newest result is shown.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gui {

class EntryPreview : public QObject {
    Q_OBJECT
public:
    enum class Kind { None, Text, Image };
    static constexpr std::uint64_t largest = 1 << 20;  // bytes read for a preview, at most

    explicit EntryPreview(QObject* parent = nullptr);
    ~EntryPreview() override;
    // The kind of preview a file of this name and size gets.
    static Kind kindFor(const QString& name, std::uint64_t size);
    // Reads the entry at index of archive (password: the known one, none asked) and emits
    // ready; a request replaces the one before.
    void request(const std::wstring& archive, std::uint32_t index, Kind kind, std::wstring password);
    void cancel();

signals:
    // text for a text preview, image for an image; both empty when it could not be read.
    void ready(const QString& text, const QImage& image);

private:
    struct Shared;
    struct Running {
        std::shared_ptr<std::atomic<bool>> done;
        std::thread thread;
    };
    std::shared_ptr<Shared> shared_;
    std::vector<Running> running_;
};

}  // namespace gui
