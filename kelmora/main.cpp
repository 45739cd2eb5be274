// Kelmora: team combat in alternating turns, with a league campaign.
#include "platform/files.h"

#include <unistd.h>

int main() {
    // Every data file is read relative to the program's folder.
    if (chdir(ProgramDir().c_str()) != 0) return 1;
    return 0;
}
