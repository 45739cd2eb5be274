// opened_files <objects file> <folder>: for each object listed (one path a line), the files its
// compile opened that lie in the folder, by their real paths (links resolved), as the compiler's
// own dependency file listed them; cmake/keep_opened_files kept it as <object>.opened. Prints
//   object <object>
//   source <the source as the compile command named it, absolute>
//   opened <real path>            (each file in the folder, once)
//   error <what cannot be read>   (a missing or stale record, a file that is gone)
// The include checks (cmake/include_check.cmake) apply their rules to this.
// opened_files --real <path>...: the real path of each, a line each (empty when it is gone). A
// '..' after a link goes up from where the link leads, as for the compiler (CMake's own real
// paths take '..' away first).
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <vector>

namespace {

// The real path of an absolute path, or "" when it cannot be found. Objects share most headers.
std::string RealPath(const std::string& path) {
    static std::unordered_map<std::string, std::string> known;
    auto found = known.find(path);
    if (found != known.end()) return found->second;
    char real[PATH_MAX];
    std::string result = realpath(path.c_str(), real) != nullptr ? real : "";
    known.emplace(path, result);
    return result;
}

// Modification time in nanoseconds, or -1 when the file is missing.
long long ModifiedAt(const std::string& path) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return -1;
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

std::string Absolute(const std::string& path, const std::string& folder) {
    return path.empty() || path[0] == '/' ? path : folder + "/" + path;
}

// The prerequisites of the rules of a make dependency file as gcc and clang write it: '\' before a
// space or '#' and '$$' for '$' are escapes, '\' at a line's end joins it to the next.
std::vector<std::string> Prerequisites(const std::string& text) {
    std::vector<std::string> found;
    std::string word;
    bool in_word = false;
    bool after_colon = false;
    auto end_word = [&] {
        if (!in_word) return;
        if (!after_colon && word.back() == ':') {
            after_colon = true;
        } else if (after_colon) {
            found.push_back(word);
        }
        word.clear();
        in_word = false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (c == '\\' &&
            (next == '\n' || (next == '\r' && i + 2 < text.size() && text[i + 2] == '\n'))) {
            end_word();
            i += next == '\n' ? 1 : 2;
        } else if (c == '\\' && (next == ' ' || next == '#')) {
            word += next;
            in_word = true;
            ++i;
        } else if (c == '$' && next == '$') {
            word += '$';
            in_word = true;
            ++i;
        } else if (c == '\n' || c == '\r') {
            end_word();
            after_colon = false;
        } else if (c == ' ' || c == '\t') {
            end_word();
        } else {
            word += c;
            in_word = true;
        }
    }
    end_word();
    return found;
}

void Report(const std::string& object, const std::string& folder) {
    const std::string record = object + ".opened";
    long long object_time = ModifiedAt(object);
    long long record_time = ModifiedAt(record);
    std::cout << "object " << object << "\n";
    if (record_time < 0) {
        std::cout << "error " << object << ": no record of the files its compile opened (delete "
                  << "the object and build again)\n";
        return;
    }
    if (record_time < object_time) {
        std::cout << "error " << object << ": the record of the files its compile opened is "
                  << "older than the object (delete the object and build again)\n";
        return;
    }
    std::ifstream in(record, std::ios::binary);
    std::string cwd, source;
    std::getline(in, cwd);
    std::getline(in, source);
    std::stringstream rest;
    rest << in.rdbuf();
    std::vector<std::string> opened = Prerequisites(rest.str());
    if (source.empty() && !opened.empty()) source = opened.front();
    std::cout << "source " << Absolute(source, cwd) << "\n";
    std::set<std::string> inside;
    for (const std::string& path : opened) {
        std::string real = RealPath(Absolute(path, cwd));
        if (real.empty()) {
            std::cout << "error " << object << ": its compile opened " << path
                      << ", which cannot be found now\n";
        } else if (real.compare(0, folder.size() + 1, folder + "/") == 0) {
            inside.insert(real);
        }
    }
    for (const std::string& path : inside) std::cout << "opened " << path << "\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--real") {
        for (int i = 2; i < argc; ++i) std::cout << RealPath(argv[i]) << "\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr
            << "usage: opened_files <objects file> <folder> | opened_files --real <path>...\n";
        return 2;
    }
    std::string folder = RealPath(argv[2]);
    std::ifstream objects(argv[1]);
    if (folder.empty() || !objects) {
        std::cerr << "opened_files: cannot read " << (folder.empty() ? argv[2] : argv[1]) << ": "
                  << std::strerror(errno) << "\n";
        return 2;
    }
    std::string object;
    while (std::getline(objects, object)) {
        if (!object.empty()) Report(std::filesystem::path(object).lexically_normal(), folder);
    }
    return 0;
}
