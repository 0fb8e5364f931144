// Splitting text at a delimiter, the form the catalogue's tree arrangement uses.
#pragma once

#include <string>
#include <vector>

// The parts of text between the occurrences of delimiter, read left to right without
// overlaps: one part more than there are occurrences, empty parts kept. An empty delimiter
// gives the whole text as the one part.
std::vector<std::wstring> splitText(const std::wstring& text, const std::wstring& delimiter);
