// What the window says when an operation fails: plain sentences in the user's language, with
// no internal codes, paths shown with "/" as the user types them. The library's failures come
// as a code, its text and a path; this is the one place that turns them into words, and the
// one place that tells a wrong password or damaged data from other failures.
#pragma once

#include "job.h"
#include "prompts.h"

#include <QString>

#include <string>

namespace gui {

enum class FailureKind {
    NotAnArchive,  // no format reads it
    NoPassword,  // a password is needed and none was given
    WrongPassword,  // the password given does not open it
    Damaged,  // the archive's data are damaged (the entry is named)
    RefusedLink,  // a symbolic link that would point outside the output folder
    Other,
};

// passwordGiven: the operation read the archive with a password the user gave.
FailureKind kindOf(const Failure& failure, bool passwordGiven);
// A path or name of the archive ("\"-separated as the library gives them, a "\" of a name as
// kBackslashInName) as the user reads it: with "/", and "\" where a name holds one.
QString shownPath(const std::wstring& path);
// One failure as a sentence (or two), naming the archive or the entry concerned.
QString failureSentence(const Failure& failure, bool passwordGiven);
// The whole report as the user reads it: its text when the window gave one, else that the
// operation stopped or failed, and why.
QString reportText(const Report& report);

}  // namespace gui
