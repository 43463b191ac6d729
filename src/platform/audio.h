// Sound effects and music on SDL2_mixer. Every sound is a "stream" handle
// (0 = none) made from a WAV or OGG file; streams play on their own mixer
// channel, so several (menu music, two game music channels, ambience,
// effects) can sound at once and cross-fade. Volume slides and end
// notifications are run from Update(), which the game calls every frame on
// its own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

using TStreamHandle = uint32_t;

class TAudio {
 public:
  TAudio();
  ~TAudio();
  TAudio(const TAudio&) = delete;
  TAudio& operator=(const TAudio&) = delete;

  // Opens the default output device at `frequency` Hz. Returns 0 on success,
  // else a non-zero error code (LastError() tells why).
  int Init(int frequency = 44100);
  void Shutdown();
  bool Active() const;
  const std::string& LastError() const;

  // Creates a stream from a file (WAV or OGG); 0 when it cannot be opened.
  // OGG files decode in the background: Play() before they are ready starts
  // them from Update() as soon as they are (Playing() is already true).
  TStreamHandle CreateStream(const std::string& fileName, bool loop = false);
  TStreamHandle CreateStreamFromMemory(const std::vector<uint8_t>& bytes, bool loop = false);
  // Stops and frees the stream; the handle becomes invalid.
  void FreeStream(TStreamHandle stream);
  // Starts the stream (from the start when restart or when not playing).
  bool Play(TStreamHandle stream, bool restart = true);
  void Stop(TStreamHandle stream);
  bool Playing(TStreamHandle stream) const;
  bool Exists(TStreamHandle stream) const;
  // Still decoding in the background.
  bool Loading(TStreamHandle stream) const;

  // Volume 0.0 .. 1.0 (before the master volume).
  void SetVolume(TStreamHandle stream, float volume);
  float Volume(TStreamHandle stream) const;
  // Changes the volume linearly to `target` over `ms` milliseconds. When the
  // slide ends, onDone (if given) runs from Update(). A new slide or
  // RemoveSlideSync() cancels the pending callback.
  void Slide(TStreamHandle stream, float target, int ms, std::function<void(TStreamHandle)> onDone = {});
  bool Sliding(TStreamHandle stream) const;
  void RemoveSlideSync(TStreamHandle stream);
  // Runs once (from Update()) when the stream plays to its end (not when
  // stopped), or when it was asked to play but its file turned out not to
  // decode. Looped streams never end.
  void SetEndSync(TStreamHandle stream, std::function<void(TStreamHandle)> onEnd);

  // Master volumes 0.0 .. 1.0 for all streams.
  void SetMasterVolume(float volume);
  float MasterVolume() const;

  // Advances slides and runs due callbacks. Call once per frame.
  void Update();
  // Same with an explicit clock (ms), for tests.
  void UpdateAt(double nowMs);

  struct Impl;

 private:
  std::unique_ptr<Impl> fImpl;
};

}  // namespace plat
