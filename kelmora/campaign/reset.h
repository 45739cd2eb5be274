#pragma once
// The campaign layer back to where a fresh program starts: no saves listed, the menu closed on
// its first page, nothing selected on the team screen, the hire list at its top, nothing known of
// the title art's pixels, no font loaded, the popups' answers and the save writer the game's own. A
// global added to this folder is reset here.
void ResetCampaign();
