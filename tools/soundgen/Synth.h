// Synth: the small deterministic synthesiser behind the game's sounds.
// Everything is computed from the recipe (no randomness, no noise), so
// every build writes the same samples. Sounds are mono at SampleRate.
// A looping buffer wraps note tails round to its start, so a music loop
// plays seamlessly.
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int SampleRate = 22050;

enum class Wave { Sine, Triangle, Square, Saw, Bell };

struct Envelope {
  double attack = 0.005;  // seconds to full level
  double decay = 0.1;     // seconds from full level to sustain
  double sustain = 0.6;   // level while held, 0..1
  double release = 0.1;   // seconds to silence after the note ends
};

struct Tone {
  double start = 0.0;   // seconds
  double length = 0.1;  // seconds held (release follows)
  double frequency = 440.0;
  double endFrequency = 0.0;  // glide target; 0 keeps the pitch
  double amplitude = 0.5;
  Wave wave = Wave::Sine;
  Envelope envelope;
  double vibratoHz = 0.0;
  double vibratoDepth = 0.0;  // fraction of the frequency
  double brightness = 1.0;    // 0..1: share of the upper harmonics
};

class Buffer final {
 public:
  Buffer(double seconds, bool loops);
  void Add(const Tone& tone);
  // Scales so the loudest sample reaches `peak` (0..1).
  void Normalize(double peak);
  // Gentle one-pole low-pass, to round off square and saw edges.
  void Soften(double cutoffHz);
  std::vector<std::int16_t> ToPcm() const;
  double Seconds() const { return static_cast<double>(samples_.size()) / SampleRate; }

 private:
  std::vector<double> samples_;
  bool loops_;
};

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double Pitch(int midiNote);

}  // namespace soundgen
