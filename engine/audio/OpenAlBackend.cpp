/*
 * Turns voice ids into OpenAL sources and clips into OpenAL buffers. A voice is acquired, started
 * with a clip, updated while it sounds and then released, which puts its source on a spare list
 * for the next acquire. Buffers are uploaded on a clip's first start and shared by the voices that
 * play it. Voices hold their clips strongly and the buffer map only weakly, so endFrame can drop a
 * buffer once its clip has died.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::open(std::string& why) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        why = "no output device";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        why = "cannot create a context on the output device";
        // Reached with a context when it was created but could not be made current, so it is
        // destroyed before its device is closed.
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(device, context));
}

OpenAlBackend::OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
    const ALCchar* name = alcGetString(device_, ALC_ALL_DEVICES_SPECIFIER);
    deviceName_ = name ? name : "";
    alDistanceModel(AL_NONE);
}

OpenAlBackend::~OpenAlBackend() {
    // Sources go before buffers, since OpenAL refuses to delete a buffer still attached to a
    // source. Both need the current context, so that is let go only afterwards, and the device
    // closes last.
    for (auto& [id, v] : voices_) {
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
    }
    if (!spareSources_.empty())
        alDeleteSources(static_cast<ALsizei>(spareSources_.size()), spareSources_.data());
    for (auto& [clip, b] : buffers_) alDeleteBuffers(1, &b.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int OpenAlBackend::acquireVoice() {
    unsigned source = 0;
    if (!spareSources_.empty()) {
        source = spareSources_.back();
        spareSources_.pop_back();
    } else {
        // Clears an older error, so the check below speaks for alGenSources alone.
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            if (!warnedFull_)
                Log::warning("[Audio] Out of output voices; further sounds go unheard until one ends.");
            warnedFull_ = true;
            // Ids start at 1, so 0 means no voice, and the other methods ignore it because the map
            // never holds it.
            return 0;
        }
    }
    // Positions count from the listener, which lets apply pass a direction as the position.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    const int id = next_++;
    voices_[id] = Voice{source, nullptr};
    return id;
}

void OpenAlBackend::releaseVoice(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    alSourceStop(it->second.source);
    // Detaches the buffer, which could not be deleted while this spare source still held it.
    alSourcei(it->second.source, AL_BUFFER, 0);
    spareSources_.push_back(it->second.source);
    voices_.erase(it);
}

unsigned OpenAlBackend::bufferFor(const std::shared_ptr<const SoundClip>& clip) {
    auto it = buffers_.find(clip.get());
    // The address may belong to a newer clip than the one uploaded there.
    if (it != buffers_.end() && it->second.clip.lock() == clip) return it->second.id;
    if (it != buffers_.end()) {
        // The clip uploaded under this address is dead. Voices keep their clips alive, so none is
        // still playing this buffer.
        alDeleteBuffers(1, &it->second.id);
        buffers_.erase(it);
    }
    unsigned id = 0;
    alGenBuffers(1, &id);
    const auto& pcm = clip->samples();
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->sampleRate());
    buffers_[clip.get()] = Buffer{clip, id};
    return id;
}

void OpenAlBackend::apply(unsigned source, const VoiceParams& p) {
    alSourcef(source, AL_GAIN, p.gain);
    alSourcef(source, AL_PITCH, p.pitch);
    alSourcei(source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
    // OpenAL looks down -z; our listener space looks down +z.
    alSource3f(source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
}

void OpenAlBackend::start(int voice, const std::shared_ptr<const SoundClip>& clip, double offset,
                          const VoiceParams& p) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !clip || clip->frameCount() == 0) return;
    const unsigned source = it->second.source;
    // OpenAL accepts a new buffer only on a source that is not playing or paused.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(bufferFor(clip)));
    it->second.clip = clip;
    apply(source, p);
    // The offset stops one frame short of the end, as OpenAL rejects one past it. With 22050
    // frames at 22050 Hz, an offset of 1.5 becomes about 0.99995 seconds.
    const double last = clip->length() - 1.0 / clip->sampleRate();
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(std::clamp(offset, 0.0, std::max(0.0, last))));
    alSourcePlay(source);
}

void OpenAlBackend::stop(int voice) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) alSourceStop(it->second.source);
}

void OpenAlBackend::update(int voice, const VoiceParams& p) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) apply(it->second.source, p);
}

void OpenAlBackend::setListenerGain(float gain) {
    alListenerf(AL_GAIN, gain);
}

void OpenAlBackend::endFrame() {
    // Buffers of clips nobody holds any more; a clip still sounding is held by its voice.
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
