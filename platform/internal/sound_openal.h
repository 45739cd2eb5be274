#pragma once
// What tests may ask of the OpenAL output (all 0 or false while another output is in use).
#include "platform/sound.h"

// Sources now bound to a channel (playing, paused, or starting); ended ones are let go first.
int OpenALSourcesInUse();
// The most sources the output makes: the device's limit.
int OpenALSourceLimit();
// Whether the channel holds a source now.
bool OpenALChannelHasSource(const Channel& channel);
