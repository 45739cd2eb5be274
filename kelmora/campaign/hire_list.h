#pragma once
// The hire list in the team screen's left panel: the members of the hire pool (members without
// a team, in list order), 100 pixels each, with icon, name, kind, price and a "Hire" button, and
// a scroll bar once the pool outgrows the box.
#include <string>

// Scroll position, 0 (top) to 1 (bottom); kept between frames.
extern float ScrollMenuY;
// Height of the scroll bar's thumb in pixels, computed each frame for the next.
extern float ScrollMenuHeight;

// Draws and handles the list inside the box (x, y, width x height); the text is always empty.
std::string DrawScrollMenu(float x, float y, float width, float height);
// The number of members in the hire pool.
int PoolCount();
// Back to the top.
void ResetHireList();
