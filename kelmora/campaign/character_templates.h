#pragma once
// Stand-in for the fighter kinds, which come with the campaign: loading only checks that the
// file is there.
#include <string>

#include "platform/object_list.h"

class CharacterTemplates {
  public:
    virtual ~CharacterTemplates() = default;
    // Reads every kind of the INI file.
    static int LoadTemplates(const std::string& file);
};

extern ObjectList<CharacterTemplates> CharacterTemplateList;
