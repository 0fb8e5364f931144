#include "session/host_paths.h"

#include "bit7z/bitexception.hpp"
#include "platform/string_checks.h"
#include "session/session.h"

void requireUsablePath(std::wstring_view path, std::string_view role) {
    if (std::string fault = arcbridge::platform::pathFault(path, role); !fault.empty()) {
        throw bit7z::BitException(std::move(fault), std::make_error_code(std::errc::invalid_argument));
    }
}

bool arcbridge::Session::AcceptPaths(const std::wstring& reportPath, std::initializer_list<HostPath> paths,
                                     const std::vector<std::wstring>& inputs) {
    try {
        for (const HostPath& path : paths) {
            requireUsablePath(path.text, path.role);
        }
        for (const std::wstring& input : inputs) {
            requireUsablePath(input, "input path");
        }
        return true;
    } catch (const bit7z::BitException& error) {
        ReportException(error, -1, reportPath);
        return false;
    }
}
