#include "platform/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::string NativePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

namespace {

// All of an open file's bytes when it is a regular file within MAX_FILE_BYTES; closes fd.
bool ReadAll(int fd, std::vector<uint8_t>& out) {
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<uint64_t>(st.st_size) <= MAX_FILE_BYTES;
    out.clear();
    uint8_t buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) out.insert(out.end(), buf, buf + n);
        ok = ok && out.size() <= MAX_FILE_BYTES; // it grew while being read
    }
    ::close(fd);
    return ok;
}

// Opening a named pipe must not stall the game before it is found not to be a file.
constexpr int READ_FLAGS = O_RDONLY | O_NONBLOCK | O_CLOEXEC;

bool Slurp(const std::string& path, std::vector<uint8_t>& out) {
    const int fd = ::open(path.c_str(), READ_FLAGS);
    return fd >= 0 && ReadAll(fd, out);
}

} // namespace

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out) {
    return Slurp(NativePath(path), out);
}

namespace {

// Writes all bytes to the open file and flushes them to the disk; closes fd. False on any
// failure. The file's data and size are flushed; its folder entry is the folder's own to sync.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fdatasync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// A rename, link or unlink reaches the disk only when its folder is synced: until then a power
// cut can take a file that the game said it had saved. A file system that cannot sync folders
// (EINVAL) keeps its entries its own way, which is no failure.
bool SyncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

bool Spill(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && WriteAll(fd, bytes);
}

constexpr const char* TEMPORARY_SUFFIX = ".tmp";
// A write's temporary file whose process still runs is left alone, unless it is this old: no
// write takes that long, so its process id has been given to another process since.
constexpr int64_t LEFTOVER_SECONDS = 3600;

// A name nobody else picks: the process id keeps processes apart, the random part the writes
// of one process, and a clash with anything else is refused by O_EXCL and tried again.
std::string TemporaryName(const std::string& path) {
    thread_local std::mt19937 random{std::random_device{}()};
    char part[16];
    std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(random()));
    return path + "." + std::to_string(::getpid()) + "-" + part + TEMPORARY_SUFFIX;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

// A temporary file's name taken apart: the file it is for, and the id of the process that
// writes it (0 for an older version's "<file>.tmp", which names none). False for other names.
bool SplitTemporaryName(const std::string& name, std::string& file, long& pid) {
    if (!name.ends_with(TEMPORARY_SUFFIX)) return false;
    const std::string stem = name.substr(0, name.size() - std::strlen(TEMPORARY_SUFFIX));
    const size_t dot = stem.rfind('.');
    const size_t dash = stem.rfind('-');
    const bool marked = dot != std::string::npos && dash != std::string::npos && dash > dot + 1 &&
                        stem.size() - dash - 1 == 8 &&
                        std::all_of(stem.begin() + dot + 1, stem.begin() + dash, IsDigit) &&
                        std::all_of(stem.begin() + dash + 1, stem.end(), IsHexDigit) &&
                        dash - dot - 1 <= 9;
    file = marked ? stem.substr(0, dot) : stem;
    pid = marked ? std::stol(stem.substr(dot + 1, dash - dot - 1)) : 0;
    return !file.empty();
}

bool ProcessEnded(long pid) {
    return pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

// Renames from to to unless an entry has that name, in one step; where the file system cannot
// rename so, a hard link takes the name in one step and the old name goes. EEXIST in errno
// when the name was taken. Both names lie in one folder, which is not synced here.
bool RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

Stream::Stream(std::string path, Mode mode, std::vector<uint8_t> bytes)
    : path_(std::move(path)), mode_(mode), bytes_(std::move(bytes)) {}

Stream::~Stream() {
    // A caller that must know whether the bytes reached the disk closes the stream itself.
    static_cast<void>(Close());
}

void Stream::Read(void* out, size_t n) {
    const size_t have = std::min(n, bytes_.size() - pos_);
    // An empty stream's data() may be null, which memcpy must never see even for no bytes.
    if (have > 0) std::memcpy(out, bytes_.data() + pos_, have);
    std::memset(static_cast<uint8_t*>(out) + have, 0, n - have);
    pos_ += have;
}

void Stream::Write(const void* in, size_t n) {
    if (n == 0) return;
    if (pos_ + n > bytes_.size()) bytes_.resize(pos_ + n);
    std::memcpy(bytes_.data() + pos_, in, n);
    pos_ += n;
    dirty_ = true;
}

uint8_t Stream::ReadByte() {
    uint8_t b;
    Read(&b, 1);
    return b;
}

int16_t Stream::ReadShort() {
    uint8_t b[2];
    Read(b, 2);
    return static_cast<int16_t>(b[0] | (b[1] << 8));
}

int32_t Stream::ReadInt() {
    uint8_t b[4];
    Read(b, 4);
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 |
                                static_cast<uint32_t>(b[3]) << 24);
}

float Stream::ReadFloat() {
    const uint32_t bits = static_cast<uint32_t>(ReadInt());
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

std::string Stream::ReadString(int n) {
    const size_t have = n <= 0 ? 0 : std::min(static_cast<size_t>(n), bytes_.size() - pos_);
    if (have == 0) return "";
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), have);
    pos_ += have;
    return s;
}

std::string Stream::ReadLine() {
    std::string s;
    while (pos_ < bytes_.size()) {
        const char c = static_cast<char>(bytes_[pos_++]);
        if (c == '\n' || c == '\0') break;
        if (c != '\r') s += c;
    }
    return s;
}

void Stream::WriteByte(int v) {
    const uint8_t b = static_cast<uint8_t>(v & 0xff);
    Write(&b, 1);
}

void Stream::WriteShort(int v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v & 0xff), static_cast<uint8_t>((v >> 8) & 0xff)};
    Write(b, 2);
}

void Stream::WriteInt(int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    const uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                          static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
    Write(b, 4);
}

void Stream::WriteFloat(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    WriteInt(static_cast<int32_t>(bits));
}

void Stream::WriteString(const std::string& s) {
    Write(s.data(), s.size());
}

bool Stream::MakeTemporary() {
    if (mode_ != Mode::WriteSafely && mode_ != Mode::WriteNew) return false;
    if (temporaryFd_ >= 0) return true;
    for (int tries = 0; tries < 100; tries++) {
        temporary_ = TemporaryName(path_);
        // Never through a link planted where the temporary goes, and never over another file.
        temporaryFd_ =
            ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (temporaryFd_ >= 0) return true;
        if (errno != EEXIST) break;
    }
    temporary_.clear();
    return false;
}

bool Stream::PutTemporaryInPlace() {
    if (!MakeTemporary()) return false;
    const int fd = temporaryFd_;
    temporaryFd_ = -1;
    bool placed = WriteAll(fd, bytes_);
    if (placed && mode_ == Mode::WriteNew) {
        placed = RenameNoReplace(temporary_, path_);
        nameTaken_ = !placed && errno == EEXIST;
    } else if (placed) {
        placed = std::rename(temporary_.c_str(), path_.c_str()) == 0;
    }
    if (!placed) {
        ::unlink(temporary_.c_str());
        return false;
    }
    // The file has its name, but is saved only once the name has reached the disk.
    return SyncFolderOf(path_);
}

bool Stream::Close() {
    if (closed_) return true;
    closed_ = true;
    switch (mode_) {
    case Mode::Read:
        return true;
    case Mode::Write:
        return Spill(path_, bytes_);
    case Mode::ReadWrite:
        return !dirty_ || Spill(path_, bytes_);
    case Mode::WriteSafely:
    case Mode::WriteNew:
        return PutTemporaryInPlace();
    }
    return false;
}

StreamPtr ReadFile(const std::string& path) {
    const std::string p = NativePath(path);
    std::vector<uint8_t> bytes;
    if (!Slurp(p, bytes)) return nullptr;
    return std::make_shared<Stream>(p, Stream::Mode::Read, std::move(bytes));
}

StreamPtr WriteFile(const std::string& path) {
    const std::string p = NativePath(path);
    // Opening for writing empties an existing file at once; the games save through WriteFileSafely.
    FILE* f = std::fopen(p.c_str(), "wb");
    if (!f) return nullptr;
    std::fclose(f);
    return std::make_shared<Stream>(p, Stream::Mode::Write, std::vector<uint8_t>{});
}

StreamPtr OpenFile(const std::string& path) {
    const std::string p = NativePath(path);
    std::vector<uint8_t> bytes;
    if (!Slurp(p, bytes) || ::access(p.c_str(), W_OK) != 0) return nullptr;
    return std::make_shared<Stream>(p, Stream::Mode::ReadWrite, std::move(bytes));
}

namespace {

StreamPtr OpenSafeWrite(const std::string& path, Stream::Mode mode) {
    auto out = std::make_shared<Stream>(NativePath(path), mode, std::vector<uint8_t>{});
    // Fail now, not at Close, when the folder cannot take the temporary file.
    return out->MakeTemporary() ? out : nullptr;
}

} // namespace

StreamPtr WriteFileSafely(const std::string& path) {
    return OpenSafeWrite(path, Stream::Mode::WriteSafely);
}

StreamPtr WriteNewFile(const std::string& path) {
    return OpenSafeWrite(path, Stream::Mode::WriteNew);
}

bool CreateFile(const std::string& path) {
    FILE* f = std::fopen(NativePath(path).c_str(), "wb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

bool DeleteFile(const std::string& path) {
    return std::remove(NativePath(path).c_str()) == 0;
}

bool CreateDir(const std::string& path) {
    const std::string p = NativePath(path);
    return ::mkdir(p.c_str(), 0755) == 0 || FileType(path) == FILETYPE_DIR;
}

int FileType(const std::string& path) {
    struct stat st {};
    if (stat(NativePath(path).c_str(), &st) != 0) return FILETYPE_NONE;
    if (S_ISDIR(st.st_mode)) return FILETYPE_DIR;
    return S_ISREG(st.st_mode) ? FILETYPE_FILE : FILETYPE_NONE;
}

std::vector<std::string> LoadDir(const std::string& path) {
    std::vector<std::string> names;
    DIR* d = ::opendir(NativePath(path).c_str());
    if (!d) return names;
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
    for (const char c : name) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || b < 0x20 || b == 0x7f) return false;
    }
    return true;
}

namespace {

// An open folder (following a link to it); fd is -1 when it cannot be opened.
class Folder {
  public:
    explicit Folder(const std::string& path)
        : fd(::open(NativePath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder() {
        if (fd >= 0) ::close(fd);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // Whether the plain name is a regular file of this folder, not followed if it is a link.
    bool HoldsFile(const std::string& name) const {
        struct stat st {};
        return fd >= 0 && IsPlainName(name) &&
               ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
    }
    const int fd;
};

} // namespace

std::vector<std::string> ListFilesIn(const std::string& folder) {
    std::vector<std::string> names;
    const Folder f(folder);
    if (f.fd < 0) return names;
    // The listing reads its own descriptor, so the folder's stays for the checks.
    DIR* d = ::fdopendir(::dup(f.fd));
    if (!d) return names;
    while (const dirent* e = ::readdir(d))
        if (f.HoldsFile(e->d_name)) names.push_back(e->d_name);
    ::closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

StreamPtr ReadFileIn(const std::string& folder, const std::string& name) {
    const Folder f(folder);
    if (f.fd < 0 || !IsPlainName(name)) return nullptr;
    const int fd = ::openat(f.fd, name.c_str(), READ_FLAGS | O_NOFOLLOW);
    std::vector<uint8_t> bytes;
    if (fd < 0 || !ReadAll(fd, bytes)) return nullptr;
    return std::make_shared<Stream>(NativePath(folder) + name, Stream::Mode::Read,
                                    std::move(bytes));
}

StreamPtr ReadFileStartIn(const std::string& folder, const std::string& name, size_t maxBytes) {
    const Folder f(folder);
    if (f.fd < 0 || !IsPlainName(name)) return nullptr;
    const int fd = ::openat(f.fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              static_cast<uint64_t>(st.st_size) <= MAX_FILE_BYTES;
    std::vector<uint8_t> bytes(ok ? maxBytes : 0);
    size_t got = 0;
    while (ok && got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        ok = n > 0;
        if (ok) got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) return nullptr;
    bytes.resize(got);
    return std::make_shared<Stream>(NativePath(folder) + name, Stream::Mode::Read,
                                    std::move(bytes));
}

bool DeleteFileIn(const std::string& folder, const std::string& name) {
    const Folder f(folder);
    return f.HoldsFile(name) && ::unlinkat(f.fd, name.c_str(), 0) == 0;
}

bool EntryExistsIn(const std::string& folder, const std::string& name) {
    const Folder f(folder);
    struct stat st {};
    return f.fd >= 0 && IsPlainName(name) &&
           ::fstatat(f.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool IsTemporaryName(const std::string& name) {
    return name.ends_with(TEMPORARY_SUFFIX);
}

void RemoveLeftoverTemporaries(const std::string& folder,
                               const std::function<bool(const std::string& name)>& ours) {
    const Folder f(folder);
    for (const std::string& name : ListFilesIn(folder)) {
        std::string file;
        long pid = 0;
        struct stat st {};
        if (!SplitTemporaryName(name, file, pid) || !ours(file) ||
            ::fstatat(f.fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const bool old = std::time(nullptr) - st.st_mtime > LEFTOVER_SECONDS;
        if ((pid != ::getpid() && ProcessEnded(pid)) || old) DeleteFileIn(folder, name);
    }
}

bool NameTakenIn(const std::string& folder, const std::string& name) {
    return EntryExistsIn(folder, name) || EntryExistsIn(folder, name + TEMPORARY_SUFFIX);
}

bool EntryExists(const std::string& path) {
    struct stat st {};
    return ::lstat(NativePath(path).c_str(), &st) == 0;
}

std::string MoveAside(const std::string& path, const std::string& tag) {
    const std::string p = NativePath(path);
    if (!EntryExists(p)) return "";
    for (int n = 1; n <= 1000; n++) {
        const std::string aside = p + "." + tag + (n == 1 ? "" : "-" + std::to_string(n));
        if (RenameNoReplace(p, aside)) {
            if (SyncFolderOf(aside)) return aside;
            // Not known to be moved after a power cut: back where the caller left it.
            static_cast<void>(RenameNoReplace(aside, p));
            return "";
        }
        if (errno != EEXIST) return "";
    }
    return "";
}

FileLock::FileLock(const std::string& path, int waitMilliseconds) {
    // Never through a link, never stalled by a named pipe, and only a regular file: no entry
    // planted at the name is created, written or waited on.
    const std::string p = NativePath(path);
    fd_ = ::open(p.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // A drive that takes no writes refuses a lock file that is fine.
        outcome_ = errno != EROFS && EntryExists(p) ? Outcome::InTheWay : Outcome::Failed;
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        Release();
        outcome_ = Outcome::InTheWay;
        return;
    }
    for (int waited = 0;; waited += LOCK_POLL_MILLISECONDS) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            outcome_ = Outcome::Held;
            return;
        }
        const bool busy = errno == EWOULDBLOCK || errno == EINTR;
        if (!busy || waited >= waitMilliseconds) {
            Release();
            outcome_ = busy ? Outcome::Busy : Outcome::Failed;
            return;
        }
        ::usleep(LOCK_POLL_MILLISECONDS * 1000);
    }
}

FileLock::~FileLock() {
    Release();
}

void FileLock::Release() {
    if (fd_ >= 0) ::close(fd_); // closing the only descriptor lets the lock go
    fd_ = -1;
}

std::string ProgramDir() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string exe(buf, static_cast<size_t>(n));
    const size_t slash = exe.rfind('/');
    return slash == std::string::npos ? "." : exe.substr(0, slash);
}
