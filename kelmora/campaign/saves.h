#pragma once
// Campaign saves: the save folder, its list of saves and the reset of the running campaign.
// For now only the reset and a stand-in save list exist: the save files come later.
#include <string>

// The folder of the campaign saves.
inline const std::string SAVEPATH = "DATA\\saves\\";

// Ends the running campaign without asking: every member, team and selection goes.
void NullGame();

// One entry of the save list.
class tSaves {
  public:
    // Rebuilds the save list from the folder path. (Stand-in: no save list exists yet.)
    static void Init(const std::string& path);
};
