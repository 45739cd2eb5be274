#pragma once
// Campaign saves: the save folder, its list of saves and the reset of the running campaign.
// For now only what the pause popup calls exists, as stand-ins that do nothing: the save files
// and the campaign they reset come with the campaign itself.
#include <string>

// The folder of the campaign saves.
inline const std::string SAVEPATH = "DATA\\saves\\";

// Ends the running campaign without asking. (Stand-in: no campaign exists yet.)
void NullGame();

// One entry of the save list.
class tSaves {
  public:
    // Rebuilds the save list from the folder path. (Stand-in: no save list exists yet.)
    static void Init(const std::string& path);
};
