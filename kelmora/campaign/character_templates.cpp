#include "kelmora/campaign/character_templates.h"

ObjectList<CharacterTemplates> CharacterTemplateList;

int CharacterTemplates::LoadTemplates(const std::string&) {
    return 0;
}
