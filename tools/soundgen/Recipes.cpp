/*
 * Builds the game's sound effects and music loops from sums of simple tones. An effect function
 * makes a Buffer of fixed length in seconds, lays tones into it with Add, sometimes calls Soften,
 * and ends with Normalize so that the level is set on the finished mix. The music functions just
 * fill in a Song, and Render turns that into tones on a grid of beats. AllRecipes ties each
 * function to an output path and file format. When changing an effect, keep the start, length and
 * release of its latest tone within the buffer's length, as they are now.
 */
#include "Recipes.h"

namespace soundgen {
namespace {

// [SECTION] short effects

Envelope Pluck(double decay, double release = 0.03) { return Envelope{0.002, decay, 0.0, release}; }

// A falling sine gives the body, and a 0.01 second tick at 3000 Hz gives the attack. Both start at
// 0, so they are heard as one click.
Buffer ButtonClick() {
  Buffer b(0.09, false);
  b.Add({.start = 0.0,
         .length = 0.03,
         .frequency = 1500,
         .endFrequency = 900,
         .amplitude = 0.8,
         .wave = Wave::Sine,
         .envelope = Pluck(0.03)});
  b.Add({.start = 0.0,
         .length = 0.01,
         .frequency = 3000,
         .amplitude = 0.3,
         .wave = Wave::Triangle,
         .envelope = Pluck(0.01, 0.005)});
  b.Normalize(0.8);
  return b;
}

// Two bell notes seven semitones apart, a rising fifth. The second starts at 0.045, just after the
// first one's length of 0.04.
Buffer ItemClick() {
  Buffer b(0.14, false);
  b.Add({.start = 0.0,
         .length = 0.04,
         .frequency = Pitch(84),
         .amplitude = 0.6,
         .wave = Wave::Bell,
         .envelope = Pluck(0.05)});
  b.Add({.start = 0.045,
         .length = 0.05,
         .frequency = Pitch(91),
         .amplitude = 0.5,
         .wave = Wave::Bell,
         .envelope = Pluck(0.06)});
  b.Normalize(0.75);
  return b;
}

// The quieter second layer glides at twice the frequency of the first, 520 to 1640 over 260 to
// 820, so the two stay an octave apart. Change them together.
Buffer CharacterSwipe() {
  Buffer b(0.24, false);
  b.Add({.start = 0.0,
         .length = 0.16,
         .frequency = 260,
         .endFrequency = 820,
         .amplitude = 0.7,
         .wave = Wave::Triangle,
         .envelope = {0.02, 0.08, 0.5, 0.06}});
  b.Add({.start = 0.02,
         .length = 0.14,
         .frequency = 520,
         .endFrequency = 1640,
         .amplitude = 0.2,
         .wave = Wave::Sine,
         .envelope = {0.03, 0.08, 0.4, 0.05}});
  b.Normalize(0.7);
  return b;
}

Buffer ItemSwipe() {
  Buffer b(0.2, false);
  // The glide rises by more than an octave, with a quick, shallow vibrato on top.
  b.Add({.start = 0.0,
         .length = 0.13,
         .frequency = 700,
         .endFrequency = 1600,
         .amplitude = 0.6,
         .wave = Wave::Sine,
         .envelope = {0.015, 0.06, 0.5, 0.05},
         .vibratoHz = 30,
         .vibratoDepth = 0.02});
  b.Normalize(0.7);
  return b;
}

// Two low square notes, the second about four semitones below the first. The first has a length of
// 0.1 and the next starts at 0.15, which keeps them apart as two buzzes.
Buffer MoveNotPossible() {
  Buffer b(0.32, false);
  b.Add({.start = 0.0,
         .length = 0.1,
         .frequency = 233,
         .amplitude = 0.5,
         .wave = Wave::Square,
         .envelope = {0.005, 0.05, 0.7, 0.03},
         .brightness = 0.5});
  b.Add({.start = 0.15,
         .length = 0.12,
         .frequency = 185,
         .amplitude = 0.5,
         .wave = Wave::Square,
         .envelope = {0.005, 0.05, 0.7, 0.04},
         .brightness = 0.5});
  // Comes before Normalize, so the final level takes the softened sound into account.
  b.Soften(2500);
  b.Normalize(0.7);
  return b;
}

Buffer OpenCloseDoor() {
  Buffer b(0.45, false);
  // Pneumatic slide, then the latch.
  b.Add({.start = 0.0,
         .length = 0.22,
         .frequency = 900,
         .endFrequency = 260,
         .amplitude = 0.3,
         .wave = Wave::Triangle,
         .envelope = {0.04, 0.1, 0.5, 0.05}});
  // The slide's length ends at 0.22, so the latch at 0.25 follows a short gap. It is made of this
  // low thud and a faint high click, which must share a start time to sound like one impact.
  b.Add({.start = 0.25,
         .length = 0.05,
         .frequency = 130,
         .endFrequency = 70,
         .amplitude = 0.9,
         .wave = Wave::Sine,
         .envelope = Pluck(0.08, 0.06)});
  b.Add({.start = 0.25,
         .length = 0.01,
         .frequency = 1800,
         .amplitude = 0.25,
         .wave = Wave::Triangle,
         .envelope = Pluck(0.02, 0.01)});
  b.Normalize(0.8);
  return b;
}

Buffer BubbleSwoosh() {
  Buffer b(0.3, false);
  b.Add({.start = 0.0,
         .length = 0.2,
         .frequency = 380,
         .endFrequency = 1250,
         .amplitude = 0.6,
         .wave = Wave::Sine,
         .envelope = {0.03, 0.1, 0.5, 0.07},
         .vibratoHz = 18,
         .vibratoDepth = 0.04});
  b.Normalize(0.7);
  return b;
}

// A short note and a longer one seven semitones higher. The second starts at 0.1, exactly where
// the first one's length ends, and it alone has vibrato.
Buffer CorrectVibra() {
  Buffer b(0.6, false);
  b.Add({.start = 0.0,
         .length = 0.1,
         .frequency = Pitch(76),
         .amplitude = 0.5,
         .wave = Wave::Bell,
         .envelope = Pluck(0.15, 0.1)});
  b.Add({.start = 0.1,
         .length = 0.25,
         .frequency = Pitch(83),
         .amplitude = 0.55,
         .wave = Wave::Bell,
         .envelope = {0.005, 0.1, 0.6, 0.15},
         .vibratoHz = 7,
         .vibratoDepth = 0.01});
  b.Normalize(0.75);
  return b;
}

Buffer AirplaneDing() {
  Buffer b(1.9, false);
  // The two-tone cabin chime: high, then a major third lower.
  b.Add({.start = 0.0,
         .length = 0.2,
         .frequency = Pitch(80),
         .amplitude = 0.6,
         .wave = Wave::Bell,
         .envelope = {0.003, 0.5, 0.3, 0.8},
         .brightness = 0.6});
  // Enters while the first tone still rings, since that tone's length and release add up to 1.0.
  // This one's start, length and release reach 1.75, which is why the buffer lasts 1.9 seconds.
  b.Add({.start = 0.55,
         .length = 0.2,
         .frequency = Pitch(76),
         .amplitude = 0.6,
         .wave = Wave::Bell,
         .envelope = {0.003, 0.5, 0.3, 1.0},
         .brightness = 0.6});
  b.Normalize(0.75);
  return b;
}

Buffer TexturePushSlide() {
  Buffer b(0.7, false);
  b.Add({.start = 0.0,
         .length = 0.5,
         .frequency = 820,
         .endFrequency = 330,
         .amplitude = 0.5,
         .wave = Wave::Triangle,
         .envelope = {0.05, 0.2, 0.6, 0.12},
         .vibratoHz = 22,
         .vibratoDepth = 0.03});
  // Half the frequency of the layer above at both ends of the glide, 410 to 165 under 820 to 330,
  // so it follows an octave below.
  b.Add({.start = 0.02,
         .length = 0.45,
         .frequency = 410,
         .endFrequency = 165,
         .amplitude = 0.3,
         .wave = Wave::Sine,
         .envelope = {0.05, 0.2, 0.6, 0.1}});
  b.Normalize(0.7);
  return b;
}

// Adds the notes one after another, step seconds apart, each for nine tenths of a step. With a
// step of 0.09 the third note starts at 0.18 after start and has a length of 0.081. It does not
// set the level, so the caller still has to call Normalize, and the caller's buffer must be long
// enough for the last note.
void Arpeggio(Buffer& b, const std::vector<int>& notes, double start, double step, double amplitude, Wave wave) {
  for (std::size_t i = 0; i < notes.size(); ++i) {
    b.Add({.start = start + static_cast<double>(i) * step,
           .length = step * 0.9,
           .frequency = Pitch(notes[i]),
           .amplitude = amplitude,
           .wave = wave,
           .envelope = {0.004, 0.08, 0.5, 0.12}});
  }
}

Buffer PhaseChange() {
  Buffer b(1.1, false);
  Arpeggio(b, {60, 64, 67, 72, 76}, 0.0, 0.09, 0.45, Wave::Bell);
  // Five notes at 0.09 second steps take up 0.45 seconds, so this high note arrives on what would
  // be the sixth step.
  b.Add({.start = 0.45,
         .length = 0.35,
         .frequency = Pitch(84),
         .amplitude = 0.4,
         .wave = Wave::Triangle,
         .envelope = {0.01, 0.2, 0.4, 0.2}});
  b.Normalize(0.75);
  return b;
}

Buffer Phase2End() {
  Buffer b(1.6, false);
  b.Add({.start = 0.0,
         .length = 0.4,
         .frequency = 1200,
         .endFrequency = 300,
         .amplitude = 0.35,
         .wave = Wave::Triangle,
         .envelope = {0.02, 0.2, 0.5, 0.1}});
  // An A minor chord, entering just after the sweep's length of 0.4 has passed.
  for (int note : {57, 60, 64}) {
    b.Add({.start = 0.45,
           .length = 0.6,
           .frequency = Pitch(note),
           .amplitude = 0.3,
           .wave = Wave::Saw,
           .envelope = {0.02, 0.3, 0.5, 0.4},
           .brightness = 0.4});
  }
  b.Soften(3000);
  b.Normalize(0.75);
  return b;
}

Buffer LevelUp() {
  Buffer b(2.0, false);
  Arpeggio(b, {72, 76, 79, 84}, 0.0, 0.11, 0.45, Wave::Square);
  // A C major chord held after the run of four notes, whose last one starts at 0.33. The bell note
  // 96 added below doubles the chord's 84 an octave up.
  for (int note : {79, 84, 88}) {
    b.Add({.start = 0.5,
           .length = 0.8,
           .frequency = Pitch(note),
           .amplitude = 0.3,
           .wave = Wave::Square,
           .envelope = {0.01, 0.3, 0.5, 0.5},
           .vibratoHz = 6,
           .vibratoDepth = 0.006,
           .brightness = 0.6});
  }
  b.Add({.start = 0.5,
         .length = 0.8,
         .frequency = Pitch(96),
         .amplitude = 0.2,
         .wave = Wave::Bell,
         .envelope = {0.003, 0.4, 0.3, 0.5}});
  b.Soften(4500);
  b.Normalize(0.8);
  return b;
}

// The shared voice of both fanfares. It only describes a tone, so the result has to be passed to
// Add. Changing it alters the two fanfares together.
Tone Brass(double start, double length, int note, double amplitude) {
  return {.start = start,
          .length = length,
          .frequency = Pitch(note),
          .amplitude = amplitude,
          .wave = Wave::Saw,
          .envelope = {0.03, 0.1, 0.75, 0.12},
          .vibratoHz = 5.5,
          .vibratoDepth = 0.004,
          .brightness = 0.7};
}

Buffer FanfareVictory() {
  Buffer b(3.0, false);
  // Seconds per beat. The times below are multiples of it, so a new value changes the tempo, and
  // the buffer length must then be checked again.
  const double beat = 0.16;
  b.Add(Brass(0.0, beat * 0.8, 67, 0.5));
  b.Add(Brass(beat, beat * 0.8, 67, 0.5));
  b.Add(Brass(beat * 2, beat * 0.8, 67, 0.5));
  // The first long note, held from beat 3 to beat 6 after three short ones.
  b.Add(Brass(beat * 3, beat * 3, 72, 0.55));
  b.Add(Brass(beat * 6.5, beat, 71, 0.45));
  b.Add(Brass(beat * 7.5, beat, 72, 0.45));
  // The closing C major chord starts at 1.36 seconds and lasts 0.96. The bass note 48 below it has
  // the same start and length.
  for (int note : {64, 67, 72, 76}) b.Add(Brass(beat * 8.5, beat * 6, note, 0.35));
  b.Add({.start = beat * 8.5,
         .length = beat * 6,
         .frequency = Pitch(48),
         .amplitude = 0.4,
         .wave = Wave::Triangle,
         .envelope = {0.02, 0.3, 0.7, 0.3}});
  b.Soften(3500);
  b.Normalize(0.8);
  return b;
}

Buffer FanfareLost() {
  Buffer b(3.2, false);
  // The sad trombone: down by semitones, the last note wobbling.
  const double beat = 0.42;
  const int notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i) b.Add(Brass(i * beat, beat * 0.85, notes[i], 0.5));
  // The fourth step down, to note 64. It is written out because it is longer than the others and
  // has a vibrato depth of 0.025, where Brass has 0.004.
  b.Add({.start = 3 * beat,
         .length = 1.2,
         .frequency = Pitch(64),
         .amplitude = 0.5,
         .wave = Wave::Saw,
         .envelope = {0.03, 0.2, 0.7, 0.4},
         .vibratoHz = 4.5,
         .vibratoDepth = 0.025,
         .brightness = 0.6});
  b.Soften(2200);
  b.Normalize(0.8);
  return b;
}

// [SECTION] music loops

struct Song {
  // Quarter notes per minute. Must not be zero, since Render divides by it.
  double bpm;
  // A chord needs at least one note: Render calls front() on it and takes an index modulo its
  // size.
  std::vector<std::vector<int>> chords;  // one per bar: root first, MIDI notes
  int barsPerChord = 1;
  // How often the whole chord sequence is played, with the melody starting again at each pass.
  int repeats = 2;
  Wave arpWave = Wave::Triangle;
  double arpAmplitude = 0.14;
  // Eight bass hits a bar, all on the root, in place of four with a fifth on the third.
  bool eighthBass = false;
  // Beats count from the start of a pass and may be fractions, such as 1.5.
  std::vector<std::pair<double, int>> melody;  // (beat, note), each a quarter note long
  double melodyAmplitude = 0.18;
};

// Turns a song into one buffer of whole bars with four beats each. Pad, bass and arpeggio are laid
// bar by bar and the melody pass by pass, all on the same beat length, so the parts stay aligned.
Buffer Render(const Song& song) {
  const double beat = 60.0 / song.bpm;
  const int bars = static_cast<int>(song.chords.size()) * song.barsPerChord * song.repeats;
  // Exactly as long as its bars, with no room added for the last tails as the effects have. Eight
  // bars at 96 beats a minute make 20 seconds.
  Buffer b(bars * 4 * beat, true);
  for (int bar = 0; bar < bars; ++bar) {
    // Holds a chord for barsPerChord bars and wraps at the end of the list: with four chords of
    // one bar each, bar 5 plays the second chord again.
    const auto& chord = song.chords[static_cast<std::size_t>(bar / song.barsPerChord) % song.chords.size()];
    const double barStart = bar * 4 * beat;
    // Pad
    for (int note : chord) {
      b.Add({.start = barStart,
             .length = 4 * beat * 0.95,
             .frequency = Pitch(note),
             .amplitude = 0.08,
             .wave = Wave::Triangle,
             .envelope = {0.15, 0.5, 0.7, 0.3},
             .brightness = 0.5});
    }
    // Bass
    const int root = chord.front() - 24;
    const int hits = song.eighthBass ? 8 : 4;
    for (int i = 0; i < hits; ++i) {
      const double step = 4 * beat / hits;
      // With four hits the third one is a fifth higher: for a chord on 60 the bass plays 36, 36,
      // 43, 36.
      b.Add({.start = barStart + i * step,
             .length = step * 0.7,
             .frequency = Pitch(i % 4 == 2 && !song.eighthBass ? root + 7 : root),
             .amplitude = 0.3,
             .wave = Wave::Triangle,
             .envelope = {0.005, 0.1, 0.6, 0.05}});
    }
    // Arpeggio in eighths, an octave up
    for (int i = 0; i < 8; ++i) {
      // Cycles through the chord and lifts the second half of the bar by an octave. The chord 60,
      // 64, 67 gives 60, 64, 67, 60, 76, 79, 72, 76.
      const int note = chord[static_cast<std::size_t>(i) % chord.size()] + 12 * (i >= 4 ? 1 : 0);
      b.Add({.start = barStart + i * beat / 2,
             .length = beat * 0.35,
             .frequency = Pitch(note),
             .amplitude = song.arpAmplitude,
             .wave = song.arpWave,
             .envelope = {0.004, 0.1, 0.3, 0.08},
             .brightness = 0.6});
    }
  }
  // Beats in one pass, 16 for four chords of one bar each. A melody note at beat 14 is played at
  // beats 14 and 30. Melody beats must stay below this length, or they run into the next pass.
  const double loopBeats = static_cast<double>(song.chords.size() * static_cast<std::size_t>(song.barsPerChord) * 4);
  for (int repeat = 0; repeat < song.repeats; ++repeat) {
    for (const auto& [at, note] : song.melody) {
      b.Add({.start = (repeat * loopBeats + at) * beat,
             .length = beat * 0.85,
             .frequency = Pitch(note),
             .amplitude = song.melodyAmplitude,
             .wave = Wave::Sine,
             .envelope = {0.01, 0.15, 0.6, 0.1},
             .vibratoHz = 5,
             .vibratoDepth = 0.004});
    }
  }
  b.Soften(5000);
  b.Normalize(0.7);
  return b;
}

// C major, A minor, F major and G major, a bar each, with the bass and arpeggio settings left at
// the defaults of Song.
Buffer MusicMetagame() {
  Song song{.bpm = 108,
            .chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}},
            .melody = {{0, 76},
                       {1, 79},
                       {2, 76},
                       {3, 74},
                       {4, 72},
                       {6, 76},
                       {8, 77},
                       {9, 76},
                       {10, 74},
                       {12, 71},
                       {13, 74},
                       {14, 79}}};
  return Render(song);
}

// The melody keeps to the last two beats of each bar and is quieter than the default, as is the
// arpeggio, which leaves this loop more in the background.
Buffer MusicPlayfield() {
  Song song{.bpm = 96,
            .chords = {{57, 60, 64}, {53, 57, 60}, {60, 64, 67}, {55, 59, 62}},
            .arpWave = Wave::Bell,
            .arpAmplitude = 0.12,
            .melody = {{2, 69}, {3, 72}, {6, 71}, {7, 69}, {10, 67}, {11, 64}, {14, 67}, {15, 71}},
            .melodyAmplitude = 0.12};
  return Render(song);
}

// The fastest loop, in D minor, driven by the eighth-note bass. The first chord fills two bars,
// and the melody rests through the second of them.
Buffer Phase2Loop() {
  Song song{.bpm = 132,
            .chords = {{62, 65, 69}, {62, 65, 69}, {58, 62, 65}, {57, 61, 64}},
            .arpWave = Wave::Square,
            .arpAmplitude = 0.1,
            .eighthBass = true,
            .melody = {{0, 74}, {1.5, 77}, {3, 76}, {8, 74}, {9.5, 70}, {12, 73}, {14, 69}}};
  return Render(song);
}

}  // namespace

const std::vector<Recipe>& AllRecipes() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The entries name the functions without calling them, so no sound is made here.
  static const std::vector<Recipe> recipes = {
      {"Sounds/Music/MusicMetagame.wav", FileFormat::Wave, MusicMetagame},
      {"Sounds/Music/MusicPlayfieldBackground.wav", FileFormat::Wave, MusicPlayfield},
      {"Sounds/Music/Phase2Loop.wav", FileFormat::Wave, Phase2Loop},
      {"Sounds/SFX/Phase2End.wav", FileFormat::Wave, Phase2End},
      {"Sounds/Music/LevelUp.wav", FileFormat::Wave, LevelUp},
      {"Sounds/SFX/Airplane Ding - Zembrolt.wav", FileFormat::Wave, AirplaneDing},
      {"Sounds/SFX/Texture Push Slide SFX.wav", FileFormat::Wave, TexturePushSlide},
      {"Sounds/Music/Fanfare_Lost.wav", FileFormat::Wave, FanfareLost},
      {"Sounds/Music/Fanfare_Vinctory.wav", FileFormat::Wave, FanfareVictory},
      {"Sounds/SFX/ButtonClick.wav", FileFormat::Wave, ButtonClick},
      {"Sounds/SFX/CharacterSwipe.wav", FileFormat::Wave, CharacterSwipe},
      // Key "Sounds/SFX/MoveNotPossible.mp3"; the reader of ".mp3" keys takes this file.
      {"Sounds/SFX/MoveNotPossible.ogg", FileFormat::OggVorbis, MoveNotPossible},
      {"Sounds/SFX/OpenCloseDoor.wav", FileFormat::Wave, OpenCloseDoor},
      {"Sounds/SFX/ItemClick.wav", FileFormat::Wave, ItemClick},
      {"Sounds/SFX/ItemSwipe.wav", FileFormat::Wave, ItemSwipe},
      {"Sounds/Music/PhaseChange.wav", FileFormat::Wave, PhaseChange},
      {"Sounds/SFX/Bubble Swoosh.wav", FileFormat::Wave, BubbleSwoosh},
      {"Sounds/SFX/Correct Vibra.wav", FileFormat::Wave, CorrectVibra},
  };
  return recipes;
}

}  // namespace soundgen
