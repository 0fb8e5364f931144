#include "operations/report.h"

#include "bit7z/bitexception.hpp"

namespace arcbridge::operations {

bool reportsErrorNumber(Member member) {
    switch (member) {
    case Member::Extract:
    case Member::Extractex:
    case Member::Edit:
    case Member::CompressFiles: return true;
    case Member::Compress:
    case Member::PlainExtraction:
    case Member::CompressTo: break;
    }
    return false;
}

void reportFailure(Session& session, Member member, const std::exception& error, const std::wstring& path) {
    const auto* wrapper = dynamic_cast<const bit7z::BitException*>(&error);
    const std::int32_t code = wrapper != nullptr && reportsErrorNumber(member) ? Session::ErrorNumber(*wrapper) : -1;
    if (const auto* changed = dynamic_cast<const bit7z::BitInputsChanged*>(&error)) {
        for (const std::string& problem : changed->problems()) {
            session.ReportException(bit7z::BitException(problem, changed->code()), code, path);
        }
        return;
    }
    session.ReportException(error, code, path);
}

}  // namespace arcbridge::operations
