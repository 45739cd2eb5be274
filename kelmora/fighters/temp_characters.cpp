#include "kelmora/fighters/temp_characters.h"

#include "kelmora/fighters/character_templates.h"
#include "kelmora/fighters/characters.h"
#include "kelmora/fighters/teams.h"
#include "platform/fatal.h"
#include "platform/random.h"
#include "platform/text.h"

ObjectList<TempCharacters> TempCharacterList;

namespace {

std::shared_ptr<CharacterTemplates> KindNamed(const std::string& race) {
    const std::string wanted = Lower(race);
    for (auto kind : CharacterTemplateList.Each())
        if (Lower(kind->Name) == wanted) return kind;
    // A member without a kind would stop the game later, far from the cause.
    RuntimeError("No fighter kind named \"" + race + "\" in DATA\\characters.ini");
}

} // namespace

std::shared_ptr<TempCharacters> TempCharacters::Create(const std::string& race,
                                                       std::shared_ptr<TTeams> team, Byte weapon) {
    auto kind = KindNamed(race);
    auto member = std::make_shared<TempCharacters>();
    TempCharacterList.AddLast(member);
    member->CharacterTemplate = kind;
    // Never the last line of the name list: NameAmount is its line count less one.
    int n = Rand(0, kind->NameAmount - 1);
    if (n < 0 || n >= MAXNAMES) IndexError();
    member->Name = kind->Names[n];
    member->Team = team;
    member->Weapon = weapon;
    return member;
}

std::shared_ptr<TempCharacters> TempCharacters::Random() {
    int n = CharacterTemplateList.Count();
    // The draw is taken even without kinds, so the generator's sequence stays the same.
    auto kind = CharacterTemplateList.At(Rand(0, n - 1));
    if (!kind) return nullptr;
    return Create(kind->Name, nullptr, 0);
}

const CharacterTemplates& TempCharacters::Kind() const {
    if (!CharacterTemplate) NullError("the fighter kind of " + Name);
    return *CharacterTemplate;
}

void TempCharacters::remove() {
    // The list may hold the last reference: keep the member until its fighters are gone.
    auto keep = shared_from_this();
    TempCharacterList.Remove(this);
    for (auto team : TeamList.Each())
        for (int slot = 0; slot < TEAMSIZE; slot++)
            if (team->TempCharacters[slot].get() == this) team->TempCharacters[slot].reset();
    for (auto fighter : CharacterList.Each())
        if (fighter->TempCharacter == this) fighter->Remove();
}
