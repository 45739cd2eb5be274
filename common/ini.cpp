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
    while (!in.Eof()) {
        // Only a line of the header's length can be it: most lines are passed over unlowered.
        const std::string line = in.ReadLine();
        if (line.size() == header.size() && Lower(line) == header) return true;
    }
    return false;
}

// Opens the file whole; a missing or oversized one stops the program.
static StreamPtr OpenINIFile(const std::string& file) {
    StreamPtr in = ReadFile(file);
    if (!in) FileError(file);
    if (in->Size() > MAX_INI_BYTES)
        FileError(file, "is larger than " + std::to_string(MAX_INI_BYTES / 1024) + " KB");
    return in;
}

// UTF-16 starts with its byte-order mark, or has a zero byte beside each character of the
// ASCII range, which a "[" or a letter at the start shows.
static bool IsUtf16(Stream& in) {
    const uint8_t a = in.ReadByte(), b = in.ReadByte();
    in.Seek(0);
    if ((a == 0xFF && b == 0xFE) || (a == 0xFE && b == 0xFF)) return true;
    return in.Size() >= 2 && (a == 0) != (b == 0);
}

void CheckINIFile(const std::string& file) {
    StreamPtr in = OpenINIFile(file);
    if (IsUtf16(*in)) FileError(file, "is UTF-16 text; save it as 8-bit (Latin-1) text");
    for (int number = 1; !in->Eof(); number++) {
        if (in->ReadLine().size() > MAX_INI_LINE)
            FileError(file, "has a line longer than " + std::to_string(MAX_INI_LINE) +
                                " bytes (line " + std::to_string(number) + ")");
    }
}

void SkipByteOrderMark(Stream& in) {
    if (in.Pos() != 0) return;
    if (in.ReadByte() == 0xEF && in.ReadByte() == 0xBB && in.ReadByte() == 0xBF) return;
    in.Seek(0);
}

std::string GetINIString(const std::string& file, const std::string& section,
                         const std::string& parameter) {
    StreamPtr in = OpenINIFile(file);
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
