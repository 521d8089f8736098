#include "platform/desktop/openal_mixer.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <initializer_list>
#include <vector>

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

/// Headphones get plain left and right too: a model of the head would colour every sound. The limiter turns the mix
/// down where its voices together would pass full scale, which would otherwise clip.
std::vector<ALCint> ContextAttributes(std::initializer_list<ALCint> more) {
  std::vector<ALCint> attributes{ALC_HRTF_SOFT,           ALC_FALSE, ALC_MONO_SOURCES, kMaxVoices,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
  attributes.insert(attributes.end(), more);
  attributes.push_back(0);
  return attributes;
}

std::unique_ptr<OpenAlMixer> MakeMixer(Device device, std::initializer_list<ALCint> moreAttributes = {}) {
  if (!device) return nullptr;
  Context context(alcCreateContext(device.get(), ContextAttributes(moreAttributes).data()));
  if (!context || !alcMakeContextCurrent(context.get())) return nullptr;
  return std::make_unique<OpenAlMixer>(std::move(device), std::move(context));
}

}  // namespace

std::unique_ptr<IMixer> MakeOpenAlMixer() { return MakeMixer(Device(OpenDeviceQuietly(), alcCloseDevice)); }

std::unique_ptr<OpenAlLoopback> OpenAlLoopback::Make(int sampleRate) {
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) return nullptr;
  const auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  Device device(open(nullptr), alcCloseDevice);
  ALCdevice* const rendered = device.get();
  std::unique_ptr<IMixer> mixer = MakeMixer(
      std::move(device),
      {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
  if (!mixer) return nullptr;
  return std::unique_ptr<OpenAlLoopback>(new OpenAlLoopback(std::move(mixer), [rendered, render](size_t frames) {
    std::vector<float> samples(2 * frames);
    render(rendered, samples.data(), static_cast<ALCsizei>(frames));
    return samples;
  }));
}

}  // namespace Engine
