#pragma once
// Doors: two hit cells of one door code with their picture in the over layer.

// Opens a closed door whose two swing cells are empty, or closes an open one. (nx, ny) names any
// cell of the door in hit cells; any other cell, or one outside the map, is left alone.
int ToggleDoor(int nx, int ny);

// Door pictures: tile numbers of the top cell; the bottom cell's tile is 16 further.
inline constexpr int PLAINDOORCLOSEDTILE = 97;
inline constexpr int LOCKDOORCLOSEDTILE = 100;
