#pragma once

namespace sorahemi::schedule {

// Marks this process, for as long as it runs, as a running copy of the program: the Windows
// installer and uninstaller look for the mark (the named mutex "Local\sorahemi-running") and
// will not replace or remove the files of a running program. Nothing where there is no installer.
void mark_program_running();

}  // namespace sorahemi::schedule
