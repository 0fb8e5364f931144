// What the window says when an operation fails: the host kit's words for the library's
// failures, in the user's language, naming the archive; paths shown with "/" as the user types
// them.
#pragma once

#include "job.h"
#include "prompts.h"

#include "hostkit/failure_messages.h"

#include <QString>

#include <string>

namespace gui {

// A path or name of the archive ("\"-separated as the library gives them, a "\" of a name as
// kBackslashInName) as the user reads it: with "/", and "\" where a name holds one.
QString shownPath(const std::wstring& path);
// One failure as a sentence (or two), naming the archive or the entry concerned.
QString failureSentence(const Failure& failure, bool passwordGiven);
// The whole report as the user reads it: its text when the window gave one, else that the
// operation stopped or failed, and why.
QString reportText(const Report& report);

}  // namespace gui
