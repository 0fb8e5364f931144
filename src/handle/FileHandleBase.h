/*
 * Lets callers compress, extract and install callbacks through pure virtual methods, without
 * depending on the class that implements them.
 */
#pragma once

#include "interface/BitOutFormat.h"
#include "interface/callbacks.h"

#include <string>
#include <vector>

// The archive handle's abstract interface, in its slot order.
class FileHandleBase {
public:
    // Declaration order sets the slots, 0 here to 8 for the password callback; inserting or moving
    // a method shifts those after it.
    virtual void Compress(const std::vector<std::wstring>& paths, const std::wstring& archive, BitOutFormat format) = 0;
    virtual void Extract(std::wstring archive, std::wstring outDir) = 0;
    virtual void SetTotalSizeCallback(TotalSizeCallback callback) = 0;
    virtual void SetProgressCallback(ProgressCallback callback) = 0;
    virtual void SetExceptionCallback(ExceptionCallback callback) = 0;
    virtual void SetFileNameCurOperatorCallback(FileNameCurOperatorCallback callback) = 0;
    virtual void SetFileNameExCallback(FileNameExCallback callback) = 0;
    virtual void SetFileNameDoneExCallback(FileNameDoneExCallback callback) = 0;
    virtual void SetFilePasswordCallback(FilePasswordCallback callback) = 0;
    // Virtual, so deleting through a base pointer runs the derived destructor.
    virtual ~FileHandleBase() = default;
};
