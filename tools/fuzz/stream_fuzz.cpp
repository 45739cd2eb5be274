// The file stream layer: a file read whole, then walked by a script of reads, writes and seeks
// taken from its own bytes.
#include "fuzz_files.h"
#include "platform/files.h"

#include <vector>

// Writes the input to a file and reads it back in two ways: ReadFile must give a stream and
// ReadFileBytes a buffer, each exactly `size` bytes long.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = WriteFuzzFile("stream.bin", data, size);
    StreamPtr file = ReadFile(path);
    if (!file || file->Size() != size) std::abort();
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes(path, bytes) || bytes.size() != size) std::abort();

    Stream& s = *file;
    // The stream is its own script. Each step reads one byte, and that byte modulo 12 picks an
    // operation whose operands are the bytes after it. The walk ends at end of file or after 1000
    // steps.
    for (int step = 0; step < 1000 && !s.Eof(); ++step) {
        switch (s.ReadByte() % 12) {
        case 0:
            s.ReadByte();
            break;
        case 1:
            s.ReadShort();
            break;
        case 2:
            s.ReadInt();
            break;
        case 3:
            s.ReadFloat();
            break;
        case 4:
            s.ReadString(s.ReadByte() - 16);
            break;
        case 5:
            s.ReadLine();
            break;
        case 6:
            // The cast keeps the seek target between 0 and 65535, so targets past the end of a
            // short file are tried too.
            s.Seek(static_cast<uint16_t>(s.ReadShort()));
            break;
        case 7:
            // Each write goes in at the current position, which is just after the operand read for
            // it.
            s.WriteByte(s.ReadInt());
            break;
        case 8:
            s.WriteShort(s.ReadInt());
            break;
        case 9:
            s.WriteInt(s.ReadInt());
            break;
        case 10:
            s.WriteFloat(s.ReadFloat());
            break;
        case 11:
            s.WriteString(s.ReadString(s.ReadByte()));
            break;
        }
        // The one invariant checked after every step: no read, write or seek leaves the position
        // past Size().
        if (s.Pos() > s.Size()) std::abort();
    }
    return 0;
}
