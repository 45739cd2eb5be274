// Kelmora: team combat in alternating turns, with a league campaign.
#include <unistd.h>

#include "kelmora/game/frame_loop.h"
#include "kelmora/game/startup.h"
#include "platform/fatal.h"
#include "platform/files.h"

int main() {
    // Every data file is read relative to the program's folder.
    const std::string folder = ProgramDir();
    if (chdir(folder.c_str()) != 0) FileError(folder, "cannot be made the working folder");
    KelmoraStartup();
    RunKelmora();
}
