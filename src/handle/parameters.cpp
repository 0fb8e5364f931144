#include "handle/FileBit7zHandle.h"
#include "session/process_settings.h"

FileBit7zHandle::FileBit7zHandle() { library = &engineBinding(); }

void FileBit7zHandle::SetTotalSizeCallback(TotalSizeCallback callback) { totalSizeCallback = std::move(callback); }

void FileBit7zHandle::SetProgressCallback(ProgressCallback callback) { progressCallback = std::move(callback); }

void FileBit7zHandle::SetExceptionCallback(ExceptionCallback callback) { exceptionCallback = std::move(callback); }

void FileBit7zHandle::SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback) {
    fileNameCurOperatorCallback = std::move(callback);
}

void FileBit7zHandle::SetFileNameExCallback(FileNameExCallback callback) { fileNameExCallback = std::move(callback); }

void FileBit7zHandle::SetFileNameDoneExCallback(FileNameDoneExCallback callback) {
    fileNameDoneExCallback = std::move(callback);
}

void FileBit7zHandle::SetFilePasswordCallback(FilePasswordCallback callback) {
    filePasswordCallback = std::move(callback);
}

void FileBit7zHandle::SetOverwriteCallback(OverwriteCallback callback) { overwriteCallback = std::move(callback); }
