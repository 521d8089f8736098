#include "platform/desktop/openal_mixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/audio/audio_clip.h"

namespace Engine {
namespace {

/// Further sounds go unheard until one ends.
constexpr int kMaxVoices = 128;

using Device = std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)>;

/// Owns the current OpenAL context.
using Context = std::unique_ptr<ALCcontext, decltype([](ALCcontext* context) {
                                  alcMakeContextCurrent(nullptr);
                                  alcDestroyContext(context);
                                })>;

/// One playing of a clip, with its own copy of the samples.
class Voice {
 public:
  Voice(const AudioClip& clip, double fromSeconds, const VoiceSettings& settings) {
    alGenBuffers(1, &_buffer);
    alBufferData(_buffer, AL_FORMAT_MONO16, clip.samples().data(), static_cast<ALsizei>(clip.samples().size_bytes()),
                 clip.sampleRate());
    alGenSources(1, &_source);
    alSourcei(_source, AL_BUFFER, static_cast<ALint>(_buffer));
    alSourcei(_source, AL_SAMPLE_OFFSET, static_cast<ALint>(fromSeconds * clip.sampleRate()));
    Apply(settings);
    alSourcePlay(_source);
  }

  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  ~Voice() {
    alDeleteSources(1, &_source);
    alDeleteBuffers(1, &_buffer);
  }

  void Apply(const VoiceSettings& settings) {
    alSourcef(_source, AL_GAIN, settings.volume);
    alSourcef(_source, AL_PITCH, settings.pitch);
    alSourcei(_source, AL_LOOPING, settings.loop);
    // OpenAL has no pan, so the sound stands on a half circle in front of the listener.
    alSource3f(_source, AL_POSITION, settings.pan, 0, -std::sqrt(1 - settings.pan * settings.pan));
  }

  bool hasEnded() const {
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    return state != AL_PLAYING;
  }

 private:
  ALuint _buffer = 0;
  ALuint _source = 0;
};

/// Mixes with OpenAL Soft, which does so on a thread of its own.
class OpenAlMixer final : public IMixer {
 public:
  OpenAlMixer(Device device, Context context) : _device(std::move(device)), _context(std::move(context)) {}

  void Start(VoiceId voice, const AudioClip& clip, double fromSeconds, const VoiceSettings& settings) override {
    std::erase_if(_voices, [](const auto& entry) { return entry.second.hasEnded(); });
    if (std::ssize(_voices) < kMaxVoices) _voices.try_emplace(voice, clip, fromSeconds, settings);
  }

  void Change(VoiceId voice, const VoiceSettings& settings) override {
    if (const auto found = _voices.find(voice); found != _voices.end()) found->second.Apply(settings);
  }

  void Stop(VoiceId voice) override { _voices.erase(voice); }

 private:
  Device _device;
  Context _context;
  std::map<VoiceId, Voice> _voices;
};

/// Without a sound card, which is no error, the system's sound libraries print a screenful of complaints.
ALCdevice* OpenDeviceQuietly() {
  const int terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(nowhere, STDERR_FILENO);
  ALCdevice* device = alcOpenDevice(nullptr);
  dup2(terminal, STDERR_FILENO);
  close(nowhere);
  close(terminal);
  return device;
}

}  // namespace

std::unique_ptr<IMixer> MakeOpenAlMixer() {
  Device device(OpenDeviceQuietly(), alcCloseDevice);
  if (!device) return nullptr;

  // Headphones get plain left and right too: a model of the head would colour every sound.
  constexpr ALCint kAttributes[] = {ALC_HRTF_SOFT, ALC_FALSE, ALC_MONO_SOURCES, kMaxVoices, 0};
  Context context(alcCreateContext(device.get(), kAttributes));
  if (!context || !alcMakeContextCurrent(context.get())) return nullptr;
  return std::make_unique<OpenAlMixer>(std::move(device), std::move(context));
}

}  // namespace Engine
