#include "common/ini.h"

#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/text.h"

// The key of a line: the text before its first "=", trimmed; "" when it has none.
static std::string LineKey(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return "";
    return Trim(line.substr(0, eq));
}

// The value of a line: the text after its first "=", trimmed; a line without one is all value.
static std::string LineValue(const std::string& line) {
    const size_t eq = line.find('=');
    return Trim(eq == std::string::npos ? line : line.substr(eq + 1));
}

// Reads up to the header line of the section; false at the end of the file.
static bool FindSection(Stream& in, const std::string& section) {
    const std::string header = "[" + Lower(section) + "]";
    while (!in.Eof())
        if (Lower(in.ReadLine()) == header) return true;
    return false;
}

void SkipByteOrderMark(Stream& in) {
    if (in.Pos() != 0) return;
    if (in.ReadByte() == 0xEF && in.ReadByte() == 0xBB && in.ReadByte() == 0xBF) return;
    in.Seek(0);
}

std::string GetINIString(const std::string& file, const std::string& section,
                         const std::string& parameter) {
    StreamPtr in = ReadFile(file);
    if (!in) FileError(file);
    SkipByteOrderMark(*in);
    if (!FindSection(*in, section)) return "";
    const std::string key = Lower(parameter);
    do {
        const std::string line = in->ReadLine();
        if (Lower(LineKey(line)) == key) return LineValue(line);
        if (!line.empty() && line[0] == '[') break;
    } while (!in->Eof());
    return "";
}

int GetINIInt(const std::string& file, const std::string& section, const std::string& parameter) {
    const std::string value = Trim(GetINIString(file, section, parameter));
    if (Lower(value) == "true") return 1;
    if (Lower(value) == "false") return 0;
    return TextToInt(value);
}

float GetINIFloat(const std::string& file, const std::string& section,
                  const std::string& parameter) {
    return static_cast<float>(TextToFloat(GetINIString(file, section, parameter)));
}
