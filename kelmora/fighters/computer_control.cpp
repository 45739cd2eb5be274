#include "kelmora/fighters/computer_control.h"

int UpdateAI(TCharacters&) {
    return 0;
}
