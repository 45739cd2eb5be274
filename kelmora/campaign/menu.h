#pragma once
// The campaign menu: everything Kelmora shows outside a match, drawn and handled once per frame
// while MenuOpen is 1. The title art lies under every page; the main menu shows on pages 0 and
// 3, the team screen on page 1, the save and load page on pages 3 and 4.

// Draws and handles the menu page of this frame.
void DrawMenu();
