#pragma once
// The recording sound output for tests: nothing is heard; every play is kept as a record that
// follows its channel (volume, pan, pause), and a channel plays until the test says it ended.
#include <string>
#include <vector>

#include "platform/sound.h"

struct PlayRecord {
    Sound sound;
    std::string path; // the sound's file name
    float volume = 1;
    float pan = 0;
    bool paused = false;
    bool ended = false;   // finished (FinishChannel)
    bool dropped = false; // the last handle of its channel went
};

// Makes the recording output the one in use, with no records. It stays in use through
// SetAudioDriver (which then returns true) until CloseAudio or the next UseRecordingSound.
void UseRecordingSound();
// Every play since UseRecordingSound or ClearRecordedPlays, in order; empty while another
// output is in use.
const std::vector<PlayRecord>& RecordedPlays();
void ClearRecordedPlays();
// The channel's sound has ended: it no longer plays.
void FinishChannel(const Channel& channel);
// A silent sound of the given length that needs no file, named name.
Sound MakeTestSound(const std::string& name, int milliseconds = 100);
