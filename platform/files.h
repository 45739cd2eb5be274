#pragma once
// Files: streams over whole files, folder listing, and writes that no crash or other writer
// can leave half done.
// "\" and "/" both separate folders; names are otherwise used exactly as written.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A stream holds the file's bytes in memory; a writing stream puts them on disk at Close (or
// when it goes away). Numbers are little-endian; reading past the end gives zeros and leaves
// the position at the end.
class Stream {
  public:
    // WriteSafely and WriteNew write a temporary file of their own beside the path and put it in
    // place only once all of it is written: WriteSafely over whatever file the path names,
    // WriteNew only where nothing has the name yet.
    enum class Mode { Read, Write, ReadWrite, WriteSafely, WriteNew };
    Stream(std::string path, Mode mode, std::vector<uint8_t> bytes);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    uint8_t ReadByte();
    int16_t ReadShort();
    int32_t ReadInt();
    float ReadFloat();
    // Up to n bytes as text (fewer at the end of the file).
    std::string ReadString(int n);
    // Up to a line feed, a zero byte or the end; carriage returns are dropped.
    std::string ReadLine();

    void WriteByte(int v); // low 8 bits
    void WriteShort(int v);
    void WriteInt(int32_t v);
    void WriteFloat(float v);
    void WriteString(const std::string& s); // one byte per character, no length

    // True exactly when the position equals the size.
    bool Eof() const { return pos_ == bytes_.size(); }
    size_t Pos() const { return pos_; }
    size_t Size() const { return bytes_.size(); }
    void Seek(size_t pos) { pos_ = pos < bytes_.size() ? pos : bytes_.size(); }
    const std::string& Path() const { return path_; }

    // Puts written bytes on disk; false when that failed. Later calls do nothing.
    [[nodiscard]] bool Close();
    // Whether a WriteNew stream's Close failed because the name was taken, perhaps by another
    // writer at the same moment: the bytes may go under another name.
    bool NameTaken() const { return nameTaken_; }
    // Makes a safe write's temporary file now (Close makes it otherwise), once; false when the
    // folder cannot take it, or for a stream of another mode.
    bool MakeTemporary();

  private:
    void Read(void* out, size_t n);
    void Write(const void* in, size_t n);
    bool PutTemporaryInPlace();

    std::string path_;
    Mode mode_;
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool dirty_ = false;
    bool closed_ = false;
    bool nameTaken_ = false;
    std::string temporary_; // a safe write's temporary file, open as temporaryFd_
    int temporaryFd_ = -1;
};
using StreamPtr = std::shared_ptr<Stream>;

// A path as this system spells it: "\" becomes "/".
std::string NativePath(const std::string& path);

// No data file or save of the games comes near this size; reading a larger one whole would take
// the machine's memory, so it is refused as a file that cannot be opened.
inline constexpr uint64_t MAX_FILE_BYTES = uint64_t(64) << 20;

// An existing file for reading; nullptr when it cannot be opened.
[[nodiscard]] StreamPtr ReadFile(const std::string& path);
// An existing file's bytes; false when it cannot be opened or read.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out);
// A new or emptied file for writing; nullptr when it cannot be created.
[[nodiscard]] StreamPtr WriteFile(const std::string& path);
// An existing file for reading and writing; nullptr when it cannot be opened.
[[nodiscard]] StreamPtr OpenFile(const std::string& path);
// Writing that never destroys the old file: the bytes go to a temporary file of this write's
// own in the same folder, which replaces the target only when Close has written all of it.
// Two writers at once never mix their bytes: the file is one of theirs, whole. Close succeeds
// only once the file and its name are on the disk, so a power cut cannot take it.
[[nodiscard]] StreamPtr WriteFileSafely(const std::string& path);
// The same for a new file: Close puts it in place only when no entry of any kind has the name,
// taking the name at once so that no other writer can take it meanwhile; when one did, Close
// fails and NameTaken tells so.
[[nodiscard]] StreamPtr WriteNewFile(const std::string& path);

// Safe writes' temporary files are named "<file>.<process id>-<random>.tmp" (older versions of
// the games wrote "<file>.tmp"), so that listings can leave them out by their ".tmp".
bool IsTemporaryName(const std::string& name);
// Deletes the temporary files in the folder that safe writes of files that `ours` accepts
// (by plain name) left behind: those whose writing process has ended, those older than an
// hour, and the older versions' "<file>.tmp". A write still under way, in this process or
// another, keeps its file. Links and other entries are left alone.
void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(const std::string& name)>& ours);
// Whether a new file cannot take the name in the folder: an entry of any kind has it (a link to
// nothing too), or an older version may be writing it through "<name>.tmp".
bool NameTakenIn(const std::string& folder, const std::string& name);

// Gives the entry at path (a link itself, not what it leads to) a new name beside it,
// "<path>.<tag>" or, when that is taken, "<path>.<tag>-2", "-3", ...; never over an existing
// entry. The new path once it is on disk; "" when it could not be moved (then it stays).
std::string MoveAside(const std::string& path, const std::string& tag);

// An exclusive lock that writers of one file take on a lock file beside it, so that each reads
// what the one before it wrote. Only a regular file at the path serves (made when missing); a
// link, folder or named pipe there is refused, untouched. Another holder is waited for at most
// waitMilliseconds; the lock goes with the object.
class FileLock {
  public:
    // How taking the lock ended.
    enum class Outcome {
        Held,
        Busy,     // another holder kept it past the wait
        InTheWay, // an entry at the path cannot serve: a link, a folder, a named pipe, a device,
                  // or a file this process may not open
        Failed,   // none could be made or taken there (a read-only or full drive, ...)
    };
    FileLock(const std::string& path, int waitMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool Held() const { return fd_ >= 0; }
    Outcome Result() const { return outcome_; }

  private:
    static constexpr int LOCK_POLL_MILLISECONDS = 10;
    void Release();
    int fd_ = -1;
    Outcome outcome_ = Outcome::Failed;
};
// Whether anything (a link to nothing too) has the path.
bool EntryExists(const std::string& path);

bool CreateFile(const std::string& path); // an empty file
bool DeleteFile(const std::string& path);
// A folder (its parent must exist); true when it exists afterwards.
bool CreateDir(const std::string& path);
enum { FILETYPE_NONE = 0, FILETYPE_FILE = 1, FILETYPE_DIR = 2 };
int FileType(const std::string& path);
// A folder's entries without "." and "..", sorted by name; empty when it cannot be read.
std::vector<std::string> LoadDir(const std::string& path);

// Entries directly inside one folder, for folders whose entries a player's files may name (the
// campaign saves). The folder itself may be a symbolic link; its entries are taken as they are
// and never followed.
//
// A plain name names one entry of a folder and nothing else: not empty, not ".", no "\" or
// "/" (either separates folders here), no ".." and no control bytes.
bool IsPlainName(const std::string& name);
// The plain names of the regular files directly inside the folder, sorted by name; links,
// subfolders and other names are left out.
std::vector<std::string> ListFilesIn(const std::string& folder);
// The regular file of that plain name inside the folder for reading; nullptr for any other
// name or entry (a link is not followed).
StreamPtr ReadFileIn(const std::string& folder, const std::string& name);
// The same file's first bytes, at most maxBytes, for reading (the same files are refused: a
// file past MAX_FILE_BYTES too, though only its start is read).
StreamPtr ReadFileStartIn(const std::string& folder, const std::string& name, size_t maxBytes);
// Deletes the regular file of that plain name inside the folder (a link is not followed, so it
// is not a regular file); false for any other name or entry, which is left alone.
bool DeleteFileIn(const std::string& folder, const std::string& name);
// Whether the folder holds an entry of that name of any kind (a link to nothing included).
bool EntryExistsIn(const std::string& folder, const std::string& name);

// The folder of the running program (for making it the working folder at start).
std::string ProgramDir();
