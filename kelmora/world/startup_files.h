#pragma once
// Kelmora's start-up loads its files with the toolkit's start-up loaders.
#include "common/startup_files.h"
