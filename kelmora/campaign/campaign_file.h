#pragma once
// Writing the running campaign to a save file and putting a file's campaign in its place.
#include <string>

#include "platform/clock.h"
#include "platform/files.h"

// Writes the running campaign to file (a full path) with the header's date and time; the old
// file stays whole until the new one is complete. Each team's members are written in the order
// of its roster slots, so that a load gives the team its line-up again. False when the file
// could not be written, or when the campaign holds more than a save may (MAX_SAVED_MEMBERS).
bool SaveGame(const std::string& file, const DateAndTime& when);

// How a new save's write ended.
enum class NewSave { Written, NameTaken, Failed };
// The same as SaveGame for a new save: the file is put in place only when nothing has its name
// yet, and NameTaken tells that another write, perhaps of another game at the same moment, had
// taken the name first.
NewSave SaveNewGame(const std::string& file, const DateAndTime& when);

// Replaces the running campaign by the one in file (a full path). A file that cannot be read
// or fails its checks changes nothing and gives false. The roster slots and the next pairings,
// which files do not hold, are rebuilt.
bool LoadGame(const std::string& file);
// The same from a file already read.
bool LoadGame(Stream& in);

// Ends the running campaign: every member, team and selection goes, in time linear in their
// number.
void NullGame();

// How saves are opened for writing, by mode (Stream::Mode::WriteSafely or WriteNew):
// WriteFileSafely or WriteNewFile, unless a test injects failures.
using SaveWriter = StreamPtr (*)(const std::string& path, Stream::Mode mode);
void SetSaveWriter(SaveWriter writer);
