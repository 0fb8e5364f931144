#include "operations/report.h"

#include "bit7z/bitexception.hpp"

namespace arcbridge::operations {

ReportRule reportRule(Member member) {
    switch (member) {
    case Member::Extract:
    case Member::Extractex:
    case Member::Edit: return {true, true};
    case Member::Compress: return {false, true};
    case Member::CompressFiles: return {true, false};
    case Member::PlainExtraction:
    case Member::CompressTo: break;
    }
    return {false, false};
}

bool isReported(Member member, const std::exception& error) {
    return reportRule(member).reportsEveryException || dynamic_cast<const bit7z::BitException*>(&error) != nullptr;
}

void reportFailure(Session& session, Member member, const std::exception& error, const std::wstring& path) {
    const auto* wrapper = dynamic_cast<const bit7z::BitException*>(&error);
    const std::int32_t code =
        wrapper != nullptr && reportRule(member).errorNumber ? Session::ErrorNumber(*wrapper) : -1;
    if (const auto* changed = dynamic_cast<const bit7z::BitInputsChanged*>(&error)) {
        for (const std::string& problem : changed->problems()) {
            session.ReportException(bit7z::BitException(problem, changed->code()), code, path);
        }
        return;
    }
    session.ReportException(error, code, path);
}

}  // namespace arcbridge::operations
