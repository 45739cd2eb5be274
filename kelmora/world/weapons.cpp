#include "kelmora/world/weapons.h"

ObjectList<WeaponTemplates> WeaponTemplateList;

int WeaponTemplates::Init() {
    return 0;
}
