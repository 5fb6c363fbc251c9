// SoundKeys: the asset keys of the mixer and of every sound the game plays.
// The sound files behind them are made at build time (tools/soundgen); the
// one ".mp3" key is served by an Ogg Vorbis file of the same name (see
// engine/audio/AudioAssetReaders.h).
#pragma once

namespace SoundKeys {

inline constexpr const char* MainMixer = "Sounds/Mixers/MainMixer.mixer";
inline constexpr const char* MusicMetagame = "Sounds/Music/MusicMetagame.wav";
inline constexpr const char* MusicPlayfield = "Sounds/Music/MusicPlayfieldBackground.wav";
inline constexpr const char* MusicPhase2Loop = "Sounds/Music/Phase2Loop.wav";
inline constexpr const char* MusicPhase2End = "Sounds/SFX/Phase2End.wav";
inline constexpr const char* SfxLevelUp = "Sounds/Music/LevelUp.wav";
inline constexpr const char* SfxNewLevelDing = "Sounds/SFX/Airplane Ding - Zembrolt.wav";
inline constexpr const char* SfxNewLevelSlide = "Sounds/SFX/Texture Push Slide SFX.wav";
inline constexpr const char* FanfareLost = "Sounds/Music/Fanfare_Lost.wav";
inline constexpr const char* FanfareVictory = "Sounds/Music/Fanfare_Vinctory.wav";
inline constexpr const char* ButtonClick = "Sounds/SFX/ButtonClick.wav";
inline constexpr const char* CharacterSwipe = "Sounds/SFX/CharacterSwipe.wav";
inline constexpr const char* CharacterSwipeFailed = "Sounds/SFX/MoveNotPossible.mp3";
inline constexpr const char* CloseOpenDoor = "Sounds/SFX/OpenCloseDoor.wav";
inline constexpr const char* ItemClick = "Sounds/SFX/ItemClick.wav";
inline constexpr const char* ItemSwipe = "Sounds/SFX/ItemSwipe.wav";
inline constexpr const char* PhaseChange = "Sounds/Music/PhaseChange.wav";
inline constexpr const char* UndoMove = "Sounds/SFX/CharacterSwipe.wav";
inline constexpr const char* BubbleSwoosh = "Sounds/SFX/Bubble Swoosh.wav";
inline constexpr const char* CorrectVibra = "Sounds/SFX/Correct Vibra.wav";

}  // namespace SoundKeys
