#include "platform/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plat {
namespace {

// Channels that finished playing, reported from the mixer's thread.
std::mutex gFinishedLock;
std::vector<int> gFinished;

void ChannelFinished(int channel) {
  std::lock_guard<std::mutex> lock(gFinishedLock);
  gFinished.push_back(channel);
}

// Decodes a sound from rw and closes rw. SDL_mixer closes its source itself only
// when it recognises the format, so a broken file would leak it: we always
// close it here instead.
Mix_Chunk* LoadChunk(SDL_RWops* rw) {
  if (!rw) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  return chunk;
}

Mix_Chunk* LoadChunk(const std::string& fileName) {
  return LoadChunk(SDL_RWFromFile(fileName.c_str(), "rb"));
}

// Decodes one file on its own thread (a music track takes about a second).
struct Loader {
  std::mutex lock;
  bool done = false;
  Mix_Chunk* chunk = nullptr;
  std::string error;
  std::thread thread;
  ~Loader() {
    if (thread.joinable()) thread.join();
    if (chunk) Mix_FreeChunk(chunk);
  }
  bool Done() {
    std::lock_guard<std::mutex> guard(lock);
    return done;
  }
};

std::shared_ptr<Loader> StartLoading(const std::string& fileName) {
  auto loader = std::make_shared<Loader>();
  Loader* raw = loader.get();
  loader->thread = std::thread([raw, fileName] {
    Mix_Chunk* chunk = LoadChunk(fileName);
    {
      std::lock_guard<std::mutex> guard(raw->lock);
      raw->chunk = chunk;
      if (!chunk) raw->error = fileName + ": " + Mix_GetError();
      raw->done = true;
    }
    // SDL keeps its error text per thread and frees it only for threads it
    // started itself.
    SDL_TLSCleanup();
  });
  return loader;
}

bool IsOgg(const std::string& fileName) {
  std::FILE* f = std::fopen(fileName.c_str(), "rb");
  if (!f) return false;
  char magic[4] = {0, 0, 0, 0};
  const size_t n = std::fread(magic, 1, 4, f);
  std::fclose(f);
  return n == 4 && magic[0] == 'O' && magic[1] == 'g' && magic[2] == 'g' && magic[3] == 'S';
}

}  // namespace

struct TAudio::Impl {
  struct Stream {
    Mix_Chunk* chunk = nullptr;
    // Still decoding: Play() waits for it (see Update()).
    std::shared_ptr<Loader> loader;
    bool playWhenReady = false;
    bool loop = false;
    int channel = -1;
    float volume = 1.0f;
    bool stopping = false;  // halted by us: no end sync
    bool sliding = false;
    float slideFrom = 0, slideTo = 0;
    double slideStart = 0, slideMs = 0;
    std::function<void(TStreamHandle)> slideDone;
    std::function<void(TStreamHandle)> onEnd;
  };
  bool active = false;
  bool startedSubsystem = false;
  // Tests drive the clock through UpdateAt(); the game uses real ticks.
  bool manualClock = false;
  double now = 0;
  double Now() const { return manualClock ? now : static_cast<double>(SDL_GetTicks64()); }
  std::string error;
  float master = 1.0f;
  TStreamHandle next = 1;
  std::unordered_map<TStreamHandle, Stream> streams;
  std::unordered_map<int, TStreamHandle> byChannel;
  // Loaders of streams freed while still decoding.
  std::vector<std::shared_ptr<Loader>> orphans;

  Stream* Find(TStreamHandle h) {
    auto it = streams.find(h);
    return it == streams.end() ? nullptr : &it->second;
  }
  void ApplyVolume(Stream& s) {
    if (s.channel >= 0)
      Mix_Volume(s.channel,
                 std::clamp(static_cast<int>(s.volume * master * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME));
  }
  bool Start(TStreamHandle handle, Stream& s);
  void Halt(Stream& s) {
    s.playWhenReady = false;
    if (s.channel < 0) return;
    s.stopping = true;
    const int ch = s.channel;
    Mix_HaltChannel(ch);
    byChannel.erase(ch);
    s.channel = -1;
  }
};

TAudio::TAudio() : fImpl(std::make_unique<Impl>()) {}
TAudio::~TAudio() {
  Shutdown();
}

int TAudio::Init(int frequency) {
  Impl& a = *fImpl;
  if (a.active) return 0;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      a.error = std::string("audio system: ") + SDL_GetError();
      return 1;
    }
    a.startedSubsystem = true;
  }
  Mix_Init(MIX_INIT_OGG);  // WAV needs no decoder; OGG failures show when a file is opened
  if (Mix_OpenAudio(frequency, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    a.error = std::string("audio device: ") + Mix_GetError();
    if (a.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    a.startedSubsystem = false;
    return 2;
  }
  Mix_AllocateChannels(32);
  Mix_ChannelFinished(ChannelFinished);
  a.active = true;
  a.error.clear();
  return 0;
}

void TAudio::Shutdown() {
  Impl& a = *fImpl;
  if (!a.active) return;
  Mix_ChannelFinished(nullptr);
  Mix_HaltChannel(-1);
  for (auto& [h, s] : a.streams) {
    (void)h;
    if (s.chunk) Mix_FreeChunk(s.chunk);
  }
  // Loaders finish (and free what they made) before the device closes.
  a.streams.clear();
  a.orphans.clear();
  a.byChannel.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (a.startedSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  a.startedSubsystem = false;
  a.active = false;
  std::lock_guard<std::mutex> lock(gFinishedLock);
  gFinished.clear();
}

bool TAudio::Active() const {
  return fImpl->active;
}
const std::string& TAudio::LastError() const {
  return fImpl->error;
}

TStreamHandle TAudio::CreateStream(const std::string& fileName, bool loop) {
  Impl& a = *fImpl;
  if (!a.active) return 0;
  Impl::Stream s;
  s.loop = loop;
  if (IsOgg(fileName)) {
    // Music: decode in the background so a track change does not stall a frame.
    s.loader = StartLoading(fileName);
  } else {
    s.chunk = LoadChunk(fileName);
    if (!s.chunk) {
      a.error = fileName + ": " + Mix_GetError();
      return 0;
    }
  }
  TStreamHandle h = a.next++;
  a.streams.emplace(h, std::move(s));
  return h;
}

TStreamHandle TAudio::CreateStreamFromMemory(const std::vector<uint8_t>& bytes, bool loop) {
  Impl& a = *fImpl;
  if (!a.active || bytes.empty()) return 0;
  Mix_Chunk* chunk = LoadChunk(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!chunk) {
    a.error = std::string("sound data: ") + Mix_GetError();
    return 0;
  }
  TStreamHandle h = a.next++;
  Impl::Stream s;
  s.chunk = chunk;
  s.loop = loop;
  a.streams.emplace(h, std::move(s));
  return h;
}

void TAudio::FreeStream(TStreamHandle stream) {
  Impl& a = *fImpl;
  Impl::Stream* s = a.Find(stream);
  if (!s) return;
  a.Halt(*s);
  if (s->chunk) Mix_FreeChunk(s->chunk);
  if (s->loader) a.orphans.push_back(std::move(s->loader));
  a.streams.erase(stream);
}

bool TAudio::Play(TStreamHandle stream, bool restart) {
  Impl& a = *fImpl;
  Impl::Stream* s = a.Find(stream);
  if (!s) return false;
  if (s->loader) {
    // Still decoding: starts from Update() once the sound is ready.
    s->playWhenReady = true;
    return true;
  }
  if (s->channel >= 0) {
    if (!restart) return true;
    a.Halt(*s);
  }
  return a.Start(stream, *s);
}

bool TAudio::Impl::Start(TStreamHandle handle, Stream& s) {
  if (!s.chunk) return false;
  int ch = Mix_PlayChannel(-1, s.chunk, s.loop ? -1 : 0);
  if (ch < 0) {
    // Every channel busy: make more and try again.
    Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    ch = Mix_PlayChannel(-1, s.chunk, s.loop ? -1 : 0);
  }
  if (ch < 0) {
    error = std::string("play: ") + Mix_GetError();
    return false;
  }
  // A channel reused before its finish report was seen belongs to us now.
  byChannel[ch] = handle;
  s.channel = ch;
  s.stopping = false;
  ApplyVolume(s);
  return true;
}

void TAudio::Stop(TStreamHandle stream) {
  Impl& a = *fImpl;
  if (Impl::Stream* s = a.Find(stream)) a.Halt(*s);
}

bool TAudio::Playing(TStreamHandle stream) const {
  const Impl::Stream* s = fImpl->Find(stream);
  return s && (s->playWhenReady || (s->channel >= 0 && Mix_Playing(s->channel)));
}

bool TAudio::Loading(TStreamHandle stream) const {
  const Impl::Stream* s = fImpl->Find(stream);
  return s && s->loader != nullptr;
}

bool TAudio::Exists(TStreamHandle stream) const {
  return fImpl->Find(stream) != nullptr;
}

void TAudio::SetVolume(TStreamHandle stream, float volume) {
  Impl& a = *fImpl;
  if (Impl::Stream* s = a.Find(stream)) {
    s->volume = std::clamp(volume, 0.0f, 1.0f);
    a.ApplyVolume(*s);
  }
}

float TAudio::Volume(TStreamHandle stream) const {
  const Impl::Stream* s = fImpl->Find(stream);
  return s ? s->volume : 0.0f;
}

void TAudio::Slide(TStreamHandle stream, float target, int ms, std::function<void(TStreamHandle)> onDone) {
  Impl& a = *fImpl;
  Impl::Stream* s = a.Find(stream);
  if (!s) return;
  s->sliding = true;
  s->slideFrom = s->volume;
  s->slideTo = std::clamp(target, 0.0f, 1.0f);
  s->slideStart = a.Now();
  s->slideMs = std::max(0, ms);
  s->slideDone = std::move(onDone);
}

bool TAudio::Sliding(TStreamHandle stream) const {
  const Impl::Stream* s = fImpl->Find(stream);
  return s && s->sliding;
}

void TAudio::RemoveSlideSync(TStreamHandle stream) {
  if (Impl::Stream* s = fImpl->Find(stream)) s->slideDone = nullptr;
}

void TAudio::SetEndSync(TStreamHandle stream, std::function<void(TStreamHandle)> onEnd) {
  if (Impl::Stream* s = fImpl->Find(stream)) s->onEnd = std::move(onEnd);
}

void TAudio::SetMasterVolume(float volume) {
  Impl& a = *fImpl;
  a.master = std::clamp(volume, 0.0f, 1.0f);
  for (auto& [h, s] : a.streams) {
    (void)h;
    a.ApplyVolume(s);
  }
}

float TAudio::MasterVolume() const {
  return fImpl->master;
}

void TAudio::Update() {
  fImpl->manualClock = false;
  UpdateAt(static_cast<double>(SDL_GetTicks64()));
  fImpl->manualClock = false;
}

void TAudio::UpdateAt(double nowMs) {
  Impl& a = *fImpl;
  a.manualClock = true;
  a.now = nowMs;
  // Callbacks may create, free or play streams: collect first, call after.
  std::vector<std::pair<std::function<void(TStreamHandle)>, TStreamHandle>> calls;
  // Streams whose decoding finished: keep the sound, start the waiting ones.
  for (auto& [h, s] : a.streams) {
    if (!s.loader || !s.loader->Done()) continue;
    {
      std::lock_guard<std::mutex> guard(s.loader->lock);
      s.chunk = s.loader->chunk;
      s.loader->chunk = nullptr;
      if (!s.chunk) a.error = s.loader->error;
    }
    s.loader.reset();
    if (s.playWhenReady) {
      s.playWhenReady = false;
      // A stream that was to play but cannot (its file did not decode) is
      // over at once, so whoever waits for its end is not left waiting.
      if (!a.Start(h, s) && s.onEnd) {
        calls.emplace_back(std::move(s.onEnd), h);
        s.onEnd = nullptr;
      }
    }
  }
  std::erase_if(a.orphans, [](const std::shared_ptr<Loader>& l) { return l->Done(); });
  std::vector<int> finished;
  {
    std::lock_guard<std::mutex> lock(gFinishedLock);
    finished.swap(gFinished);
  }
  for (int ch : finished) {
    auto it = a.byChannel.find(ch);
    if (it == a.byChannel.end()) continue;
    if (Mix_Playing(ch)) continue;  // already playing something new
    Impl::Stream* s = a.Find(it->second);
    TStreamHandle h = it->second;
    a.byChannel.erase(it);
    if (!s || s->channel != ch) continue;
    s->channel = -1;
    if (!s->stopping && s->onEnd) {
      calls.emplace_back(std::move(s->onEnd), h);
      s->onEnd = nullptr;
    }
  }
  for (auto& [h, s] : a.streams) {
    if (!s.sliding) continue;
    const double t = s.slideMs <= 0 ? 1.0 : (nowMs - s.slideStart) / s.slideMs;
    if (t >= 1.0) {
      s.volume = s.slideTo;
      s.sliding = false;
      if (s.slideDone) calls.emplace_back(std::move(s.slideDone), h);
      s.slideDone = nullptr;
    } else {
      s.volume = s.slideFrom + static_cast<float>(std::max(0.0, t)) * (s.slideTo - s.slideFrom);
    }
    a.ApplyVolume(s);
  }
  for (auto& [fn, h] : calls) fn(h);
}

}  // namespace plat
