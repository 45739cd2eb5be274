#pragma once
// The save and load page: the saves of SaveList in six slot boxes. On the load page (MenuTab 3)
// each save offers "Load" and "Delete"; on the save page (MenuTab 4) empty boxes offer "Save",
// saves "Overwrite" and "Delete", and "Resume" returns to the team screen.

// Draws and handles the page of this frame; the menu calls it on pages 3 and 4.
void DrawSavePage();
