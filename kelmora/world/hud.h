#pragma once
// Stand-in for the match HUD, which comes with its own code: so far it draws only the mini-map,
// at the bottom centre of the screen.

int DrawGUI();
