#include "kelmora/fighters/character_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kelmora/game/reset.h"
#include "platform/fatal.h"
#include "test_folders.h"

namespace {

namespace fs = std::filesystem;

// A game folder of the running test's own (DATA\characters.ini and GFX\<kind>\...), made the
// working folder while the test runs.
class KindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ThrowOnFatal();
        ResetKelmora();
        for (const char* name : {"Sniper Rifle", "Katana", "Lancer", "katana"}) {
            auto weapon = std::make_shared<WeaponTemplates>();
            weapon->Name = name;
            WeaponTemplateList.AddLast(weapon);
        }
        root_ = TestFolder("kelmora_kinds");
        fs::create_directories(root_ / "DATA");
        inFolder_.emplace(root_);
    }
    void TearDown() override {
        inFolder_.reset();
        ResetKelmora();
    }

    void WriteText(const fs::path& path, const std::string& text) {
        fs::create_directories((root_ / path).parent_path());
        std::ofstream(root_ / path, std::ios::binary) << text;
    }
    void WriteIni(const std::string& text) { WriteText("DATA/characters.ini", text); }
    // A kind folder: the seven sprites (the head 12 pixels wide, the others 8), the names and,
    // when asked, an icon.
    void WriteKindFolder(const std::string& image, const std::vector<std::string>& names,
                         bool icon = false) {
        const fs::path dir = root_ / "GFX" / image;
        fs::create_directories(dir);
        for (const char* sprite :
             {"upperarm", "forearm", "upperleg", "lowerleg", "foot", "head", "torso", "icon"}) {
            if (std::string(sprite) == "icon" && !icon) continue;
            const int width = std::string(sprite) == "head" ? 12 : 8;
            SavePixmapPNG(CreatePixmap(width, 6), (dir / (std::string(sprite) + ".png")).string());
        }
        std::string text;
        for (const std::string& n : names) text += n + "\n";
        WriteText(fs::path("GFX") / image / "names.txt", text);
    }
    // The message LoadTemplates stops with, or "" when it loads.
    std::string LoadError() {
        try {
            CharacterTemplates::LoadTemplates("DATA\\characters.ini");
        } catch (const FatalError& e) {
            return e.what();
        }
        return "";
    }
    // Loads the kinds and expects them to load (error "") or to stop naming the file and the
    // error.
    void ExpectLoad(const std::string& what, const std::string& file, const std::string& error) {
        const std::string got = LoadError();
        if (error.empty()) {
            EXPECT_EQ(got, "") << what;
            return;
        }
        EXPECT_NE(got.find("\"" + file + "\""), std::string::npos) << what << ": " << got;
        EXPECT_NE(got.find(error), std::string::npos) << what << ": " << got;
    }

    fs::path root_;
    std::optional<WorkingFolder> inFolder_;
};

const char* const TWO_KINDS = "; kinds\n"
                              "[human]\n"
                              "image = human\n"
                              "weapon1 = KATANA\n"
                              "weapon2 = No Such Gun\n"
                              "weapon4 = lancer\n"
                              "speed = 2.2\n"
                              "health = 100\n"
                              "size = 1\n"
                              "power = 2\n"
                              "price = 400\n"
                              "attacktype = punch\n"
                              "\n"
                              "[Giant]\r\n"
                              "image=giant\r\n"
                              "weapon3=Sniper Rifle\r\n"
                              "weapon4=katana\r\n"
                              "speed=1.5\r\n"
                              "size=2\r\n";

TEST_F(KindsTest, KindsReadTheirKeysSpritesWeaponsAndNames) {
    WriteIni(TWO_KINDS);
    WriteKindFolder("human", {"Ann", "Bo", "Cy", "Di", "Ed"});
    WriteKindFolder("giant", {"Gor", "Hul"}, true);
    ASSERT_EQ(LoadError(), "");
    ASSERT_EQ(CharacterTemplateList.Count(), 2);
    auto human = CharacterTemplateList.At(0), giant = CharacterTemplateList.At(1);

    EXPECT_EQ(human->Name, "human");
    EXPECT_EQ(human->Speed, 2.2f);
    EXPECT_EQ(human->Health, 100);
    EXPECT_EQ(human->Power, 2);
    EXPECT_EQ(human->Price, 400);
    EXPECT_EQ(human->AttackType, "punch");
    // Weapons by name without regard to case, the first of the catalogue; slots are not packed.
    const auto& catalogue = WeaponTemplateList;
    EXPECT_EQ(human->Weapon[0], nullptr);
    EXPECT_EQ(human->Weapon[1], catalogue.At(1));
    EXPECT_EQ(human->Weapon[2], nullptr); // no such weapon
    EXPECT_EQ(human->Weapon[3], nullptr);
    EXPECT_EQ(human->Weapon[4], catalogue.At(2));
    // Names in file order; the count less one.
    EXPECT_EQ(human->NameAmount, 4);
    EXPECT_EQ(human->Names[0], "Ann");
    EXPECT_EQ(human->Names[4], "Ed");
    EXPECT_EQ(human->Names[5], "");
    EXPECT_FALSE(human->Icon);

    // Named as its header writes it; Windows line breaks are read as plain ones.
    EXPECT_EQ(giant->Name, "Giant");
    EXPECT_EQ(giant->Weapon[1], nullptr);
    EXPECT_EQ(giant->Weapon[2], nullptr);
    EXPECT_EQ(giant->Weapon[3], catalogue.At(0));
    EXPECT_EQ(giant->Weapon[4], catalogue.At(1));
    EXPECT_EQ(giant->NameAmount, 1);
    EXPECT_EQ(giant->Health, 0); // a missing key
    EXPECT_EQ(giant->AttackType, "");
    EXPECT_TRUE(giant->Icon);

    // Bone lengths scale with the size.
    for (int part = 0; part < BODYPARTAMOUNT; part++) {
        EXPECT_EQ(human->BodyPartLength[part], BodyPartBaseLength[part]) << part;
        EXPECT_EQ(giant->BodyPartLength[part], 2 * BodyPartBaseLength[part]) << part;
    }
    EXPECT_EQ(giant->BodyPartLength[WAIST], 28);

    // One centred sprite object per bone, arms and legs loaded once for each side.
    for (int part = 0; part < BONEAMOUNT; part++) {
        ASSERT_TRUE(human->Images[part]) << part;
        float handleX, handleY;
        GetImageHandle(human->Images[part], handleX, handleY);
        EXPECT_EQ(handleX, ImageWidth(human->Images[part]) / 2.0f) << part;
        EXPECT_EQ(handleY, 3) << part;
    }
    EXPECT_EQ(ImageWidth(human->Images[HEAD]), 12);
    EXPECT_EQ(ImageWidth(human->Images[WAIST]), 8);
    EXPECT_FALSE(human->Images[LEFTUPPERARM] == human->Images[RIGHTUPPERARM]);
    EXPECT_FALSE(human->Images[NECK]);
}

TEST_F(KindsTest, KindsKeepTheirSectionOrderAndEqualNamesAreBothListed) {
    WriteIni("[stalker]\nimage=human\nsize=1\nspeed=1\n"
             "[human]\nimage=human\nsize=1\nspeed=2\n"
             "[human]\nimage=human\nsize=3\nspeed=3\n");
    WriteKindFolder("human", {"A", "B"});
    ASSERT_EQ(LoadError(), "");
    ASSERT_EQ(CharacterTemplateList.Count(), 3);
    EXPECT_EQ(CharacterTemplateList.At(0)->Name, "stalker");
    EXPECT_EQ(CharacterTemplateList.At(1)->Speed, 2);
    // The lookup finds the first section of a name for both.
    EXPECT_EQ(CharacterTemplateList.At(2)->Name, "human");
    EXPECT_EQ(CharacterTemplateList.At(2)->Speed, 2);
}

TEST_F(KindsTest, KindsThatCannotBePlayedStopNamingTheFileAndTheKind) {
    auto names = [](int count) {
        std::vector<std::string> n;
        for (int i = 0; i < count; i++) n.push_back("Name" + std::to_string(i));
        return n;
    };
    const std::string ini = "DATA\\characters.ini";
    const std::string humanNames = "GFX\\human\\names.txt";
    const struct {
        const char* what;
        std::string kinds;       // sections after a playable "human" one
        int nameCount;           // lines of the human's names.txt
        std::string file, error; // "" when it loads
    } cases[] = {
        {"two names", "", 2, "", ""},
        {"fifty names", "", MAXNAMES, "", ""},
        {"one name", "", 1, humanNames, "\"human\" fewer than 2 names"},
        {"no names", "", 0, humanNames, "\"human\" fewer than 2 names"},
        {"51 names", "", MAXNAMES + 1, humanNames, "\"human\" more than 50 names"},
        {"size 0", "[elf]\nimage=human\nspeed=2\nsize=0\n", 2, ini, "\"elf\" a size of 0"},
        {"size below 0", "[elf]\nimage=human\nspeed=2\nsize=-1\n", 2, ini, "\"elf\" a size"},
        {"no size", "[elf]\nimage=human\nspeed=2\n", 2, ini, "\"elf\" a size of 0"},
        {"slow", "[elf]\nimage=human\nspeed=0.09\nsize=1\n", 2, ini, "\"elf\" a speed below"},
        {"just fast enough", "[elf]\nimage=human\nspeed=0.1\nsize=1\n", 2, "", ""},
        {"no speed", "[elf]\nimage=human\nsize=1\n", 2, ini, "\"elf\" a speed below 0.1"},
        {"free", "[elf]\nimage=human\nspeed=2\nsize=1\nprice=0\n", 2, "", ""},
        {"price below 0", "[elf]\nimage=human\nspeed=2\nsize=1\nprice=-1\n", 2, ini,
         "\"elf\" a price below 0"},
        {"price past the bound", "[elf]\nimage=human\nspeed=2\nsize=1\nprice=1000001\n", 2, ini,
         "\"elf\" a price below 0 or above 1000000"},
        {"stray text", "x[elf]\n [orc] x\nimage=human\n", 2, ini, "\"orc] \" no image folder"},
    };
    for (const auto& c : cases) {
        CharacterTemplateList.Clear();
        WriteIni("[human]\nimage=human\nspeed=2\nsize=1\n" + c.kinds);
        WriteKindFolder("human", names(c.nameCount));
        ExpectLoad(c.what, c.file, c.error);
    }
}

TEST_F(KindsTest, MissingFilesAndAMissingHumanStopNamingThem) {
    EXPECT_NE(LoadError().find("DATA\\characters.ini"), std::string::npos);

    WriteIni("[elf]\nimage=elf\nspeed=2\nsize=1\n");
    WriteKindFolder("elf", {"A", "B"});
    const std::string noHuman = LoadError();
    EXPECT_NE(noHuman.find("DATA\\characters.ini"), std::string::npos) << noHuman;
    EXPECT_NE(noHuman.find("\"human\""), std::string::npos) << noHuman;

    // Found without regard to case, as a new campaign looks it up.
    CharacterTemplateList.Clear();
    WriteIni("[HUMAN]\nimage=elf\nspeed=2\nsize=1\n");
    EXPECT_EQ(LoadError(), "");

    CharacterTemplateList.Clear();
    fs::remove(root_ / "GFX/elf/foot.png");
    EXPECT_NE(LoadError().find("GFX\\elf\\foot.png"), std::string::npos);

    CharacterTemplateList.Clear();
    WriteKindFolder("elf", {"A", "B"});
    fs::remove(root_ / "GFX/elf/names.txt");
    EXPECT_NE(LoadError().find("GFX\\elf\\names.txt"), std::string::npos);
}

// Every kind costs twelve lookups that each read the whole file again, and twelve sprites: 3,000
// kinds took a minute. A name is drawn in the menus' boxes and saved behind a length byte: one
// of 50 MB was taken. A UTF-16 file read as kinds without an image folder.
TEST_F(KindsTest, KindFilesPastTheirBoundsStopNamingTheFile) {
    const std::string human = "[human]\nimage=human\nspeed=2\nsize=1\n";
    auto kinds = [&](int count) {
        std::string text = human;
        for (int i = 1; i < count; i++)
            text += "[elf" + std::to_string(i) + "]\nimage=human\nspeed=2\nsize=1\n";
        return text;
    };
    std::string utf16;
    for (char c : human) utf16 += std::string{c, '\0'};
    const std::string ini = "DATA\\characters.ini", names = "GFX\\human\\names.txt";
    const struct {
        const char* what;
        std::string kinds;
        std::string longestName;
        std::string file, error; // "" when it loads
    } cases[] = {
        {"the most kinds", kinds(MAX_KINDS), "Ann", "", ""},
        {"a kind too many", kinds(MAX_KINDS + 1), "Ann", ini, "more than 32 kinds"},
        {"the longest name", human, std::string(MAX_NAME_LENGTH, 'n'), "", ""},
        {"a name too long", human, std::string(MAX_NAME_LENGTH + 1, 'n'), names,
         "\"human\" a name longer than 32 letters"},
        {"UTF-16", "\xFF\xFE" + utf16, "Ann", ini, "UTF-16"},
    };
    for (const auto& c : cases) {
        CharacterTemplateList.Clear();
        WriteIni(c.kinds);
        WriteKindFolder("human", {"Bo", c.longestName, "Cy"});
        ExpectLoad(c.what, c.file, c.error);
    }
}

} // namespace
