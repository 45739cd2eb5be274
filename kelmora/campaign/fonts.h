#pragma once
// The two sizes of the game's font: Font1 (14 px) for the menus' and panels' text, Font2 (30 px)
// for their titles. The start-up loads them; empty before that and after a reset.
#include "platform/font.h"

extern ImageFont Font1, Font2;
