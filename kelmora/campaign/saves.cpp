#include "kelmora/campaign/saves.h"

void NullGame() {}

void tSaves::Init(const std::string& /*path*/) {}
