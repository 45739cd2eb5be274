#pragma once
// Kelmora under the soak driver: its start-up and frame, the keys it reads, the screens it
// shows, the debug prompt fed with typed text, and its saves read back afterwards.
#include "soak_driver.h"

SoakGame KelmoraSoakGame();
