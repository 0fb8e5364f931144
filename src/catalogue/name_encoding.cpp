// The encoding in which the catalogue reads entry names that are not UTF-8.
#include "catalogue/CFileManger.h"

void CFileManger::setNameEncoding(const std::wstring& name) { nameEncodingSetting = name; }

std::wstring CFileManger::nameEncoding() const { return usedNameEncoding; }
