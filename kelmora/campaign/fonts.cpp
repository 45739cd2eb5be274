/*
 * Defines the game's two shared fonts, once for every user.
 */
#include "kelmora/campaign/fonts.h"

ImageFont Font1, Font2;
