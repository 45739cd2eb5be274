// Trundell: a druid against waves of goblins, archers and trolls.
#include <unistd.h>

#include "platform/fatal.h"
#include "platform/files.h"
#include "trundell/frame_loop.h"
#include "trundell/startup.h"

int main() {
    // Every data file is read relative to the program's folder.
    const std::string folder = ProgramDir();
    if (chdir(folder.c_str()) != 0) FileError(folder, "cannot be made the working folder");
    trundell::TrundellStartup();
    trundell::RunTrundell();
}
