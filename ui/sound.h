// Sound: the one shared player of the program's sound effects, which tests
// replace by a recorder, and the start-up sound "CowMoo.wav" of the program
// folder, played unless sounds are switched off (SoundCtrl, profile
// "SoundCtrl").
//
// A synchronous play waits until the clip has ended, but never longer than
// the clip lasts (plus a short margin): with no audio output the player
// returns at once, because a sound effect without a device never reports its
// end.
//
// Called by: CNexulApp (start-up), CAboutBox. Calls: QSoundEffect,
// QMediaDevices.
#pragma once

#include <QString>
#include <functional>

inline constexpr const char* kStartSoundFile = "CowMoo.wav";

enum class SoundResult {
    Played,    // the clip was handed to the audio output
    NoFile,    // no such file
    NoDevice,  // no audio output: nothing played
    Failed,    // the clip could not be decoded or played
};

// The player: plays the wave file at `path`; with `wait` it returns when the
// clip has ended (bounded by its length).
using SoundPlayer = std::function<SoundResult(const QString& path, bool wait)>;

// Replaces the shared player; an empty function restores the audio player.
// Returns the previous player.
SoundPlayer SetSoundPlayer(SoundPlayer player);

// Plays through the shared player.
SoundResult PlaySoundFile(const QString& path, bool wait);

// The start-up sound of the program folder `progDir` (ending in "/"), played
// synchronously when SoundCtrl is 0; false when sounds are off.
bool PlayStartSound(const QString& progDir);

// The length of a PCM wave file [ms]; -1 when the file is not one.
int WaveDurationMs(const QString& path);

// The audio player behind the shared player; `hasOutput` says whether the
// machine has an audio output.
SoundResult PlayOnAudioOutput(const QString& path, bool wait, bool hasOutput);
