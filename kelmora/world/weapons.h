#pragma once
// Stand-in for the weapon catalogue, which comes with firing: Init makes no weapons yet.
#include <string>

#include "platform/object_list.h"

class WeaponTemplates {
  public:
    virtual ~WeaponTemplates() = default;
    std::string Name; // how the fighter kinds name it
    // Creates the seven weapon kinds.
    static int Init();
};

extern ObjectList<WeaponTemplates> WeaponTemplateList;
