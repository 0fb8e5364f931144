// The window's questions as dialogs.
#pragma once

#include "prompts.h"

class QWidget;

namespace gui {

class DialogPrompts : public Prompts {
public:
    explicit DialogPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    QString archiveToOpen(const QString& startFolder) override;
    QString folder(const QString& title, const QString& startFolder) override;
    std::optional<ExtractOptions> extractOptions(const QString& startFolder) override;
    QString password(const QString& archive, bool forListing, bool afterWrong) override;
    EntryAnswer entryDecision(const ExtractItemData& entry) override;
    OverwriteAnswer overwrite(const QString& entryPath, const QString& existingPath) override;
    QString newName(const QString& current) override;
    bool confirmDeletion(const QStringList& names) override;
    std::optional<CompressRequest> compressRequest(const QStringList& suggestedInputs) override;
    void report(const Report& report) override;
    bool confirmStopToClose(const QString& title) override;
    void openFile(const QString& path) override;
    bool confirmUpdate(const QString& entry, const QString& archive) override;
    QStringList filesToAdd(const QString& startFolder) override;
    bool confirmAdding(const QStringList& files, const QString& archive) override;
    bool offerRecovery(const QString& text) override;

private:
    QWidget* parent_;
};

}  // namespace gui
