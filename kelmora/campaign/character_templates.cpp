#include "kelmora/campaign/character_templates.h"

#include "kelmora/world/startup_files.h"

ObjectList<CharacterTemplates> CharacterTemplateList;

int CharacterTemplates::LoadTemplates(const std::string& file) {
    // Not read yet, but a missing kind file already stops the start-up.
    RequireStartupFile(file);
    return 0;
}
