// Kelmora: team combat in alternating turns, with a league campaign.
#include <unistd.h>

#include "kelmora/world/frame_loop.h"
#include "kelmora/world/startup.h"
#include "platform/files.h"

int main() {
    // Every data file is read relative to the program's folder.
    if (chdir(ProgramDir().c_str()) != 0) return 1;
    KelmoraStartup();
    RunKelmora();
}
