#pragma once
// Stand-in for the save and load page, which comes with the save files: on the save page only
// "Resume" works, back to the team screen; the load page shows no saves.

// Draws the page of MenuTab 3 (load) or 4 (save).
void DrawSavePage();
