/*
 * Builds sounds by adding tones, sample by sample, into a buffer of doubles. For each sample, Add
 * works out the current frequency, advances a running phase, and multiplies the wave at that phase
 * by the envelope. Sums may pass 1.0 while tones are mixed; Normalize scales them back, and ToPcm
 * clamps whatever is still outside the range.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// The release starts from the level reached when the note ends, not from sustain, so short notes
// don't jump. With the default envelope and held = 0.1, the level at the end is 0.62, and at t =
// 0.15 half the release has passed, giving 0.31. An attack, decay or release of zero skips its
// branch, so nothing is divided by zero.
double EnvelopeAt(const Envelope& e, double t, double held) {
  if (t < 0.0) return 0.0;
  auto level = [&](double u) {
    if (u < e.attack) return u / e.attack;
    if (u < e.attack + e.decay) return 1.0 - (1.0 - e.sustain) * (u - e.attack) / e.decay;
    return e.sustain;
  };
  if (t < held) return level(t);
  const double released = t - held;
  if (released >= e.release) return 0.0;
  return level(held) * (1.0 - released / e.release);
}

// Additive so that no harmonic passes the Nyquist frequency (no aliasing).
double WaveAt(Wave wave, double phase, double frequency, double brightness) {
  const double nyquist = SampleRate / 2.0;
  // At 1000 Hz this gives 11 harmonics, since 11025 / 1000 is cut down to 11; the loop below stops
  // at 24 for low notes.
  const int maxHarmonic = std::max(1, static_cast<int>(nyquist / std::max(frequency, 1.0)));
  auto partials = [&](bool oddOnly, bool alternate, double power) {
    double sum = 0.0;
    for (int h = 1; h <= std::min(maxHarmonic, 24); ++h) {
      if (oddOnly && h % 2 == 0) continue;
      double weight = 1.0 / std::pow(h, power);
      if (h > 1) weight *= brightness;
      // With odd harmonics this flips 3, 7, 11 and so on, the alternating signs a triangle wave
      // needs.
      if (alternate && (h / 2) % 2 == 1) weight = -weight;
      sum += weight * std::sin(h * phase);
    }
    return sum;
  };
  switch (wave) {
    case Wave::Sine:
      return std::sin(phase);
    case Wave::Triangle:
      return 0.8 * partials(true, true, 2.0);
    case Wave::Square:
      return 0.7 * partials(true, false, 1.0);
    case Wave::Saw:
      return 0.55 * partials(false, false, 1.0);
    case Wave::Bell: {
      // Inharmonic partials of a struck bar, each dying faster than the last.
      return std::sin(phase) + 0.5 * brightness * std::sin(2.76 * phase) + 0.25 * brightness * std::sin(5.4 * phase);
    }
  }
  return 0.0;
}

}  // namespace

double Pitch(int midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0); }

Buffer::Buffer(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(std::lround(seconds * SampleRate))), loops_(loops) {}

void Buffer::Add(const Tone& tone) {
  const double total = tone.length + tone.envelope.release;
  const auto count = static_cast<std::size_t>(total * SampleRate);
  const auto first = static_cast<std::size_t>(std::lround(tone.start * SampleRate));
  double phase = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / SampleRate;
    double frequency = tone.frequency;
    // The glide moves by equal ratios, so it sounds even: from 440 to 880 Hz the halfway point is
    // about 622 Hz. It runs over the release too.
    if (tone.endFrequency > 0.0) frequency *= std::pow(tone.endFrequency / tone.frequency, std::min(t / total, 1.0));
    if (tone.vibratoHz > 0.0)
      frequency *= 1.0 + tone.vibratoDepth * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t);
    // Summing the phase step by step keeps the wave continuous while glide or vibrato changes the
    // frequency.
    phase += 2.0 * std::numbers::pi * frequency / SampleRate;
    double value = tone.amplitude * EnvelopeAt(tone.envelope, t, tone.length) *
                   WaveAt(tone.wave, phase, frequency, tone.brightness);
    if (tone.wave == Wave::Bell) value *= std::exp(-3.0 * t / total);
    std::size_t index = first + i;
    if (index >= samples_.size()) {
      if (!loops_) break;
      index %= samples_.size();
    }
    samples_[index] += value;
  }
}

void Buffer::Normalize(double peak) {
  double loudest = 0.0;
  for (double s : samples_) loudest = std::max(loudest, std::abs(s));
  // A silent or empty buffer stays as it is; scaling it would divide by zero.
  if (loudest <= 0.0) return;
  for (double& s : samples_) s *= peak / loudest;
}

void Buffer::Soften(double cutoffHz) {
  const double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * cutoffHz / SampleRate);
  // Two passes round a loop so the filter state at the seam matches.
  double state = 0.0;
  const int passes = loops_ ? 2 : 1;
  // Filtering into a separate buffer lets the second pass read the unfiltered samples again; its
  // results replace those of the first.
  std::vector<double> out(samples_.size());
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      state += alpha * (samples_[i] - state);
      out[i] = state;
    }
  }
  samples_ = std::move(out);
}

std::vector<std::int16_t> Buffer::ToPcm() const {
  std::vector<std::int16_t> pcm(samples_.size());
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    // Clamping first keeps the product within -32767 to 32767, so the cast can't overflow.
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples_[i], -1.0, 1.0) * 32767.0));
  }
  return pcm;
}

}  // namespace soundgen
