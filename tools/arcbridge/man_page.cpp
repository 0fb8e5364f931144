#include "man_page.h"

#include "help_format.h"

#include <sstream>

namespace cli {

namespace {

// Text as roff prints it: backslashes and hyphens escaped, and no line that starts with a
// control character.
std::string roff(const std::string& text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        lineStart = c == '\n';
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    return out;
}

// "-h, --help" as bold names, and its value in italics.
std::string optionTerm(const OptionText& text) {
    std::string term;
    std::istringstream names(text.names);
    for (std::string name; std::getline(names, name, ',');) {
        if (!name.empty() && name.front() == ' ') {
            name.erase(0, 1);
        }
        term += (term.empty() ? "" : ", ") + std::string("\\fB") + roff(name) + "\\fR";
    }
    if (!text.value.empty()) {
        term += " \\fI" + roff(text.value) + "\\fR";
    }
    return term;
}

std::string usageOf(const CLI::App& command) {
    std::string usage = "\\fBarcbridge " + command.get_name() + "\\fR [\\fIOPTIONS\\fR]";
    for (const CLI::Option* option : command.get_options([](const CLI::Option* o) { return o->get_positional(); })) {
        const OptionText text = describeOption(*option, true);
        usage += option->get_required() ? " \\fI" + roff(text.names) + "\\fR" : " [\\fI" + roff(text.names) + "\\fR]";
    }
    return usage;
}

void writeCommand(std::ostringstream& page, const CLI::App& command) {
    page << ".SS " << roff(command.get_name()) << "\n"
         << roff(command.get_description()) << "\n.PP\n"
         << usageOf(command) << "\n";
    for (const bool positionals : {true, false}) {
        for (const CLI::Option* option : command.get_options([positionals](const CLI::Option* o) {
                 return o->get_positional() == positionals && !o->get_group().empty();
             })) {
            const OptionText text = describeOption(*option, positionals);
            page << ".TP\n"
                 << (positionals ? "\\fI" + roff(text.names) + "\\fR" : optionTerm(text)) << "\n"
                 << roff(text.description) << "\n";
        }
    }
}

// What help has no room for. Kept short: the README has the whole of it.
constexpr const char* kFixedSections = R"(.SH "EXIT STATUS"
.TP
.B 0
Success; for \fBfind\fR, something matched.
.TP
.B 1
An operation failed (for \fBfind\fR: nothing matched; for \fBtest\fR: an entry is damaged or the password is wrong).
.TP
.B 2
Bad usage; the message starts with \fBarcbridge: \fR.
.TP
.B 130
Interrupted by Ctrl\-C.
.SH JSON
\fBlist \-\-json\fR and \fBinfo \-\-json\fR write one UTF\-8 JSON object of schema 1:
\fBschema\fR, \fBarchive\fR, \fBformat\fR (as \fBdetect\fR names it), \fBformatId\fR (for scripts:
\fB7zip\fR, \fBzip\fR, \fBtar\fR ...), \fBcomment\fR when there is one, and \fBsummary\fR (\fBitems\fR,
\fBfiles\fR, \fBfolders\fR, \fBimplicitFolders\fR, \fBsize\fR, \fBpackedSize\fR; \fBinfo\fR adds
\fBsymbolicLinks\fR and \fBhardLinks\fR). \fBlist\fR adds \fBentries\fR, one object per entry in
index order: \fBindex\fR, \fBpath\fR (with /; a folder's ends in /), \fBpathBytes\fR (the stored
bytes in hex, when they are not UTF\-8), \fBname\fR, \fBfolder\fR, \fBisDir\fR, \fBimplicit\fR,
\fBsize\fR, \fBpackedSize\fR, \fBmodified\fR and \fBcreated\fR (seconds since 1970 UTC), \fBcrc\fR,
\fBencrypted\fR, \fBparent\fR, and \fBlink\fR or \fBhardlink\fR for links; what the archive does not
store is \fBnull\fR. \fBinfo\fR adds \fBlargestFile\fR and \fBnameEncoding\fR.
\fBlist \-\-json\-lines\fR writes the same one object a line: the archive's first, then one per entry.
.SH ENVIRONMENT
.TP
.B TMPDIR
Where an archive read from standard input is copied first (\fI/tmp\fR by default).
.TP
.B COLUMNS
The width that \fB\-\-help\fR is wrapped at (else the terminal's, else 80).
.TP
.B LD_LIBRARY_PATH
Searched for \fBlibarcbridge\fR, as for any library; the engine, \fB7z.so\fR, is loaded from the folder
the library was built for (\fI/usr/lib/p7zip\fR).
.SH EXAMPLES
.nf
arcbridge compress backup.7z Documents
arcbridge compress \-C ~/src \-\-exclude '*.o' src.tar project
arcbridge list \-\-json backup.7z
arcbridge extract \-\-keep\-going damaged.zip out
arcbridge extract \-O backup.7z Documents/notes.txt | less
find . \-name '*.c' \-print0 | arcbridge compress \-T \- \-\-null sources.zip
.fi
.SH "SEE ALSO"
.BR 7z (1),
.BR tar (1),
.BR unzip (1)
)";

}  // namespace

std::string manPage(const CLI::App& app, const std::string& version) {
    std::ostringstream page;
    page << ".TH ARCBRIDGE \"1\" \"\" \"arcbridge " << version << "\" \"User Commands\"\n"
         << ".SH NAME\narcbridge \\- compress, extract and browse archives\n.SH SYNOPSIS\n";
    const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
    for (const CLI::App* command : commands) {
        page << usageOf(*command) << "\n.br\n";
    }
    page << "\\fBarcbridge\\fR \\fB\\-\\-version\\fR | \\fB\\-\\-help\\fR | \\fB\\-\\-help\\-all\\fR\n"
         << ".SH DESCRIPTION\n"
         << roff(app.get_description()) << "\n.PP\nEvery command takes \\fB\\-h\\fR, "
         << "\\fB\\-\\-help\\fR.\n.SH COMMANDS\n";
    for (const CLI::App* command : commands) {
        writeCommand(page, *command);
    }
    page << kFixedSections;
    return page.str();
}

}  // namespace cli
