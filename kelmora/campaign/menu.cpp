#include "kelmora/campaign/menu.h"

int DrawMenu() {
    return 0;
}
