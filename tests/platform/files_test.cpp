/*
 * Checks the file layer: binary streams with little-endian numbers that read as zeros past the
 * end, line reading, the MAX_FILE_BYTES limit, backslash paths, listings, plain-name checks,
 * folder-confined access, replace-on-close writing and bank shorts. Each FilesTest works in a
 * folder given by TestFolder("files"). Put writes fixture files and Slurp reads results back byte
 * for byte with plain fstreams, so the checks do not rest on the streams under test.
 */
#include "platform/bank.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override { dir = TestFolder("files"); }
    // Writes the exact bytes in binary mode, replacing any file of that name, and gives back the
    // full path.
    std::string Put(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Reads the whole file as raw bytes; a file that cannot be opened reads as an empty string.
    std::string Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

// Layout of the 13 bytes: -2 is fe ff ff ff, 1.5f is 00 00 c0 3f, WriteByte keeps only the low
// byte of 0x1ff, and 0x1234 is 34 12. WriteString writes the characters with no length or
// terminator.
TEST_F(FilesTest, NumbersAreLittleEndianAndReadingPastTheEndGivesZeros) {
    auto out = WriteFile((dir / "n.bin").string());
    ASSERT_TRUE(out);
    out->WriteInt(-2);
    out->WriteFloat(1.5f);
    out->WriteByte(0x1ff);
    out->WriteShort(0x1234);
    out->WriteString("hi");
    ASSERT_TRUE(out->Close());
    EXPECT_EQ(Slurp((dir / "n.bin").string()),
              std::string("\xfe\xff\xff\xff\x00\x00\xc0\x3f\xff\x34\x12hi", 13));

    auto in = ReadFile((dir / "n.bin").string());
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadInt(), -2);
    EXPECT_FLOAT_EQ(in->ReadFloat(), 1.5f);
    EXPECT_EQ(in->ReadByte(), 0xff);
    EXPECT_EQ(in->ReadShort(), 0x1234);
    EXPECT_FALSE(in->Eof());
    // Only two bytes remain, so the int is built from 'h' and 'i' with zeros above. Eof turns true
    // only after this short read, and every later read gives zero or empty.
    EXPECT_EQ(in->ReadInt(), 'h' | 'i' << 8) << "two bytes, then zeros";
    EXPECT_TRUE(in->Eof());
    EXPECT_EQ(in->ReadInt(), 0);
    EXPECT_EQ(in->ReadFloat(), 0.0f);
    EXPECT_EQ(in->ReadByte(), 0);
    EXPECT_EQ(in->ReadString(3), "");
    EXPECT_TRUE(in->Eof());
}

// A CR is dropped wherever it stands, and a zero byte ends a line like LF. A final LF adds no
// empty line, so "\n\n" gives two lines, not three; an empty file gives none. Put reuses one file
// name, replacing it for each case.
TEST_F(FilesTest, ReadLineStopsAtLineFeedZeroOrEnd) {
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"crlf", "a\r\nbc\r\n", {"a", "bc"}},
        {"no final newline", "one\ntwo", {"one", "two"}},
        {"zero byte", std::string("x\0y\n", 4), {"x", "y"}},
        {"empty lines", "\n\n", {"", ""}},
        {"lone cr inside", "a\rb\n", {"ab"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        auto in = ReadFile(Put("lines.txt", c.bytes));
        ASSERT_TRUE(in) << c.what;
        std::vector<std::string> got;
        while (!in->Eof()) got.push_back(in->ReadLine());
        EXPECT_EQ(got, c.lines) << c.what;
        EXPECT_EQ(in->ReadLine(), "") << c.what;
    }
}

// An empty file (say an empty "back.txt") reads as zeros and empty text, and nothing is written
// by writing nothing.
TEST_F(FilesTest, EmptyFilesReadAsZeros) {
    auto in = ReadFile(Put("empty.txt", ""));
    ASSERT_TRUE(in);
    EXPECT_TRUE(in->Eof());
    EXPECT_EQ(in->ReadByte(), 0);
    EXPECT_EQ(in->ReadShort(), 0);
    EXPECT_EQ(in->ReadInt(), 0);
    EXPECT_EQ(in->ReadFloat(), 0.0f);
    EXPECT_EQ(in->ReadString(4), "");
    EXPECT_EQ(in->ReadLine(), "");
    // Reads past the end do not move the position, so it stays 0.
    EXPECT_EQ(in->Pos(), 0u);
    auto out = WriteFile((dir / "nothing.txt").string());
    ASSERT_TRUE(out);
    out->WriteString("");
    EXPECT_TRUE(out->Close());
    // Writing an empty string still leaves a file, but one of zero length.
    EXPECT_EQ(fs::file_size(dir / "nothing.txt"), 0u);
}

// No data file comes near the limit; a larger one is refused before it is read into memory.
TEST_F(FilesTest, FilesLargerThanAnyDataFileCannotBeOpened) {
    // The file one byte over the limit is sparse, and it is refused by all three openers.
    const std::string path = Put("huge.bin", "x");
    fs::resize_file(path, MAX_FILE_BYTES + 1); // sparse: no disk space taken
    EXPECT_EQ(ReadFile(path), nullptr);
    EXPECT_EQ(OpenFile(path), nullptr);
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(ReadFileBytes(path, bytes));
    // Shrinking to 3 bytes keeps the 'x' and pads the rest with zeros.
    fs::resize_file(path, 3);
    EXPECT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'x', 0, 0}));
}

TEST_F(FilesTest, BackslashesSeparateFoldersAndMissingFilesGiveNoStream) {
    fs::create_directories(dir / "DATA" / "anim");
    Put("DATA/anim/run.txt", "10\n");
    // Joins the last two path parts with backslashes, which must be read as folder separators to
    // reach run.txt.
    const std::string winPath = (dir / "DATA").string() + "\\anim\\run.txt";
    auto in = ReadFile(winPath);
    ASSERT_TRUE(in);
    EXPECT_EQ(in->ReadLine(), "10");

    EXPECT_EQ(ReadFile((dir / "nothing.txt").string()), nullptr);
    EXPECT_EQ(ReadFile(dir.string()), nullptr) << "a folder is not a file";
    EXPECT_EQ(OpenFile((dir / "nothing.txt").string()), nullptr);
    // WriteFile makes no missing folders, so a path through them gives no stream.
    EXPECT_EQ(WriteFile((dir / "no" / "such" / "folder.txt").string()), nullptr);
    EXPECT_EQ(FileType(winPath), FILETYPE_FILE);
    EXPECT_EQ(FileType((dir / "DATA").string()), FILETYPE_DIR);
    EXPECT_EQ(FileType((dir / "nothing").string()), FILETYPE_NONE);
}

// Reading and writing share one position: after the first int is read, WriteInt overwrites the
// second, and WriteByte extends the file to 9 bytes.
TEST_F(FilesTest, OpenFileReadsAndWritesInPlace) {
    const std::string path = Put("rw.bin", std::string("\x01\x00\x00\x00\x02\x00\x00\x00", 8));
    auto s = OpenFile(path);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadInt(), 1);
    s->WriteInt(7);
    s->WriteByte(9);
    ASSERT_TRUE(s->Close());
    EXPECT_EQ(Slurp(path), std::string("\x01\x00\x00\x00\x07\x00\x00\x00\x09", 9));
}

// LoadDir sorts by byte value, so "C.sav" comes before the lowercase names. It lists folders too
// and omits "." and "..". A second delete of the same file reports false.
TEST_F(FilesTest, CreateDeleteAndSortedListing) {
    for (const char* name : {"b.sav", "a.sav", "C.sav"})
        EXPECT_TRUE(CreateFile((dir / name).string()));
    fs::create_directories(dir / "sub");
    EXPECT_EQ(LoadDir(dir.string()), (std::vector<std::string>{"C.sav", "a.sav", "b.sav", "sub"}));
    EXPECT_TRUE(DeleteFile((dir / "a.sav").string()));
    EXPECT_FALSE(DeleteFile((dir / "a.sav").string()));
    EXPECT_EQ(LoadDir(dir.string()), (std::vector<std::string>{"C.sav", "b.sav", "sub"}));
    EXPECT_TRUE(LoadDir((dir / "missing").string()).empty());
    EXPECT_EQ(fs::file_size(dir / "b.sav"), 0u);
}

// Dots are allowed except as "." or "..", or ".." anywhere in the name as in "x..y"; a high byte
// such as 0xa4 is allowed. Empty names, either separator, and control bytes (tab, NUL, DEL) are
// refused.
TEST_F(FilesTest, PlainNamesNameOneEntryAndNothingElse) {
    for (const char* name :
         {"PlayerTeam13.Dec.2026.15.22.28.txt", "a b.txt", ".hidden", "x.", "\xa4 money"})
        EXPECT_TRUE(IsPlainName(name)) << name;
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "a\\..\\..\\characters.ini", "../x", "a/b", "x..y",
                                  "tab\tname", std::string("nul\0x", 5), "del\x7f"})
        EXPECT_FALSE(IsPlainName(name)) << name;
}

// A folder as a hostile author may leave it: a file whose name holds "\" and "..", a link out
// of it, a link to nothing, a subfolder and a named pipe, beside one plain file.
TEST_F(FilesTest, EntriesInsideAFolderAreOnlyItsPlainRegularFiles) {
    Put("outside.ini", "keep");
    const fs::path folder = dir / "real";
    fs::create_directories(folder / "a");
    // On this system a backslash is an ordinary character, so this creates one file in folder with
    // that literal name, not a path out of it.
    std::ofstream(folder / "a\\..\\..\\outside.ini") << "save";
    std::ofstream(folder / "good.txt") << "save";
    fs::create_symlink("../outside.ini", folder / "link.txt");
    fs::create_symlink("../nothing", folder / "dangling.txt");
    ASSERT_EQ(::mkfifo((folder / "pipe.txt").c_str(), 0644), 0);
    // The folder itself is reached through a link, with this system's own separators.
    fs::create_directory_symlink(folder, dir / "linked");
    const std::string linked = (dir / "linked").string() + "\\";

    // Only good.txt is listed: links, the dangling link, the pipe, the subfolder and the
    // backslash-named file are all left out.
    EXPECT_EQ(ListFilesIn(linked), std::vector<std::string>{"good.txt"});
    ASSERT_TRUE(ReadFileIn(linked, "good.txt"));
    EXPECT_EQ(ReadFileIn(linked, "good.txt")->ReadString(10), "save");
    // Each refused entry fails alike for whole reads, start reads and deletes.
    for (const char* name :
         {"link.txt", "pipe.txt", "a", "a\\..\\..\\outside.ini", "../outside.ini", "missing.txt"}) {
        EXPECT_FALSE(ReadFileIn(linked, name)) << name;
        EXPECT_FALSE(ReadFileStartIn(linked, name, 4)) << name;
        EXPECT_FALSE(DeleteFileIn(linked, name)) << name;
    }
    // Nothing outside the folder changed, and the refused entries are still there.
    EXPECT_EQ(Slurp((dir / "outside.ini").string()), "keep");
    EXPECT_TRUE(fs::exists(folder / "a\\..\\..\\outside.ini"));
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    // The dangling link counts as an entry, so the entry itself is checked, not what it points to.
    EXPECT_TRUE(EntryExistsIn(linked, "dangling.txt"));
    EXPECT_FALSE(EntryExistsIn(linked, "missing.txt"));

    EXPECT_TRUE(DeleteFileIn(linked, "good.txt"));
    EXPECT_FALSE(fs::exists(folder / "good.txt"));
    // Deleting through the linked folder removes the real file while the folder link itself
    // remains.
    EXPECT_TRUE(fs::is_symlink(dir / "linked")) << "the link to the folder stays";
    EXPECT_TRUE(ListFilesIn((dir / "missing").string()).empty());
}

// A file's start: at most the bytes asked for, from a file within the same size limit as a
// whole read.
TEST_F(FilesTest, AFileStartIsReadWithinTheLimitOfAWholeRead) {
    Put("save.txt", "header and the rest");
    Put("short.txt", "he");
    Put("empty.txt", "");
    Put("at_limit.txt", "header");
    fs::resize_file(dir / "at_limit.txt", MAX_FILE_BYTES);
    Put("past_limit.txt", "header");
    fs::resize_file(dir / "past_limit.txt", MAX_FILE_BYTES + 1);
    // The folder ends in "/" here, where the test above ended it in a backslash.
    const std::string folder = dir.string() + "/";
    const struct {
        const char* name;
        const char* start; // nullptr: refused
    } cases[] = {{"save.txt", "header"},
                 {"short.txt", "he"},
                 {"empty.txt", ""},
                 {"at_limit.txt", "header"},
                 {"past_limit.txt", nullptr}};
    for (const auto& c : cases) {
        // At most 6 bytes are read. A shorter file gives all it has and an empty file gives an
        // empty stream, not nullptr. The size limit applies to the whole file even though only 6
        // bytes are wanted: exactly MAX_FILE_BYTES passes, one more is refused.
        StreamPtr start = ReadFileStartIn(folder, c.name, 6);
        ASSERT_EQ(start != nullptr, c.start != nullptr) << c.name;
        if (!start) continue;
        EXPECT_EQ(start->Size(), std::strlen(c.start)) << c.name;
        EXPECT_EQ(start->ReadString(100), c.start) << c.name;
    }
    EXPECT_FALSE(ReadFileIn(folder, "past_limit.txt"));
}

TEST_F(FilesTest, WriteFileSafelyKeepsTheOldFileUntilTheNewOneIsWhole) {
    const std::string path = Put("save.txt", "old contents");
    {
        // Until Close the new bytes go elsewhere, so the old file stays whole, and Close then
        // replaces it without leaving a temporary file beside it.
        auto s = WriteFileSafely(path);
        ASSERT_TRUE(s);
        s->WriteString("new");
        EXPECT_EQ(Slurp(path), "old contents") << "untouched while writing";
        ASSERT_TRUE(s->Close());
    }
    EXPECT_EQ(Slurp(path), "new");
    EXPECT_EQ(LoadDir(dir.string()), std::vector<std::string>{"save.txt"}) << "no temporary left";

    // A folder that cannot take the file gives no stream and leaves nothing behind.
    EXPECT_EQ(WriteFileSafely((dir / "missing" / "save.txt").string()), nullptr);

    // When the final rename fails (the target became a folder), the old state stays and
    // Close reports the failure.
    fs::create_directories(dir / "blocked");
    Put("blocked/x", "keep");
    // The target path is an existing folder, so the final replace cannot happen. Close reports
    // false, the folder's contents stay, and the listing shows no leftover temporary file.
    auto s = WriteFileSafely((dir / "blocked").string());
    ASSERT_TRUE(s);
    s->WriteString("data");
    EXPECT_FALSE(s->Close());
    EXPECT_EQ(Slurp((dir / "blocked" / "x").string()), "keep");
    EXPECT_EQ(LoadDir(dir.string()), (std::vector<std::string>{"blocked", "save.txt"}));
}

TEST(Bank, ShortsAndResizing) {
    ThrowOnFatal();
    // A bank of size 0 has no bytes, and growing it fills the new bytes with zeros, so offset 2
    // reads 0.
    auto bank = CreateBank(0);
    EXPECT_TRUE(bank->bytes.empty());
    ResizeBank(bank, 6);
    PokeShort(bank, 0, 0x1234);
    // 70000 & 0xffff is 4464, the value read back at offset 4.
    PokeShort(bank, 4, 70000); // keeps the low 16 bits
    EXPECT_EQ(PeekShort(bank, 0), 0x1234);
    EXPECT_EQ(PeekShort(bank, 2), 0);
    EXPECT_EQ(PeekShort(bank, 4), 70000 & 0xffff);
    ResizeBank(bank, 2);
    EXPECT_EQ(PeekShort(bank, 0), 0x1234);
    // After shrinking to 2 bytes, a short at offset 1 would need byte 2, so it is fatal, as is any
    // negative offset.
    EXPECT_THROW(PeekShort(bank, 1), FatalError);
    EXPECT_THROW(PokeShort(bank, -1, 0), FatalError);
    // Sets the fatal handler to nullptr at the end so this test's ThrowOnFatal choice does not
    // carry into later tests.
    SetFatalHandler(nullptr);
}
