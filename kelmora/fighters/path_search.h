#pragma once
// Stand-in for the tile path search, which comes with the computer control.

// Makes the search's work arrays for the default 300 x 100 map.
void MakePathSearchArrays();
