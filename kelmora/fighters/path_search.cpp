#include "kelmora/fighters/path_search.h"

void MakePathSearchArrays() {}
