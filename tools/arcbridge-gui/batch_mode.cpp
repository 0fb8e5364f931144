#include "batch_mode.h"

#include "main_window.h"

#include <QFileInfo>

namespace gui {

BatchMode::BatchMode(MainWindow& window, BatchRequest request) : window_(window), request_(std::move(request)) {
    connect(&window_, &MainWindow::catalogueLoaded, this, &BatchMode::opened);
    connect(&window_, &MainWindow::operationFinished, this, &BatchMode::operationDone);
}

void BatchMode::start() {
    switch (request_.mode) {
    case BatchRequest::Mode::AddTo:
        // Into an archive that exists, opened first; else a new one, as Compress makes it.
        if (QFileInfo::exists(request_.target)) {
            current_ = QFileInfo(request_.target).absoluteFilePath();
            window_.openArchive(current_);
        } else if (!(created_ = window_.compressFiles(request_.files, request_.target))) {
            emit finished(false);
        }
        return;
    case BatchRequest::Mode::Compress:
        created_ = true;
        if (!window_.compressFiles(request_.files, {})) {
            emit finished(false);
        }
        return;
    default: next(); return;
    }
}

void BatchMode::next() {
    // A step that goes on in a second operation (the sound entries of a damaged archive) ends
    // with that one.
    if (window_.busy()) {
        return;
    }
    if (position_ >= request_.files.size()) {
        emit finished(succeeded_);
        return;
    }
    current_ = QFileInfo(request_.files[position_++]).absoluteFilePath();
    window_.openArchive(current_);
}

void BatchMode::opened() {
    if (created_ || (request_.mode == BatchRequest::Mode::AddTo && added_)) {
        emit finished(succeeded_);
        return;
    }
    // A failed opening leaves the archive shown before, which is not this step's.
    if (window_.archive() != current_ || window_.busy()) {
        succeeded_ = false;
        next();
        return;
    }
    switch (request_.mode) {
    case BatchRequest::Mode::ExtractHere: window_.extractHere(); break;
    case BatchRequest::Mode::ExtractTo: window_.extractTo(request_.target); break;
    case BatchRequest::Mode::AddTo:
        added_ = true;
        window_.addToArchive(request_.files);
        break;
    default: return;
    }
    if (!window_.busy()) {
        succeeded_ = false;
        emit finished(false);
    }
}

void BatchMode::operationDone() {
    succeeded_ = succeeded_ && window_.lastOperationSucceeded();
    if (created_ || request_.mode == BatchRequest::Mode::AddTo) {
        // Success goes on to the opening of the archive made or changed.
        if (!window_.lastOperationSucceeded()) {
            emit finished(false);
        }
        return;
    }
    next();
}

}  // namespace gui
