#pragma once
// Trundell under the soak driver: its start-up and frame, the keys it reads, the screens it
// shows, and its progress file read back afterwards.
#include "soak_driver.h"

SoakGame TrundellSoakGame();
