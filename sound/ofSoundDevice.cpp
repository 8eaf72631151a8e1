// The PulseAudio client: a threaded main loop, a context, a playback stream
// whose write requests are filled by the mixer a buffer at a time, and a
// record stream gathered into buffers for audioReceived. Allocates only in
// open; the callbacks use buffers made there. Touches the sound server, the
// mixer and, once per failure, the log.
#include "sound/ofSoundDevice.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <cstring>

#include "sound/ofSoundMixer.h"
#include "utils/ofUtils.h"

namespace {

// The loop, context and stream pointers are shared with the callbacks, which run on PulseAudio's
// own thread with the loop lock held. Other code takes that lock before touching them, but tests
// loop for null first, so open and close must not overlap with calls that make this test. A
// non-null loop means a connection exists, perhaps with no stream yet.
pa_threaded_mainloop* loop = nullptr;
pa_context* context = nullptr;
pa_stream* output = nullptr;
pa_stream* input = nullptr;
int outChannels = 0;
int inChannels = 0;
int rate = 0;
int frames = 0;
std::vector<float> outBlock;  // used when the server's buffer is too short for a block
std::vector<float> inBlock;
// Floats gathered so far in inBlock, kept between reads because the server's fragments need not
// match the block length.
std::size_t inFill = 0;
// Atomic, like failed, so that underruns and lost can read them without the loop lock.
std::atomic<std::uint64_t> underrunCount{0};
std::atomic<bool> failed{false};

// Several callbacks may report the same loss, and exchange returns the old value, so only the
// first one logs. The flag stays set, even through close, until open clears it.
void fail(const char* what) {
    // The connection's failure is reported once; the mixer is no longer called.
    if (!failed.exchange(true)) ofLog(OF_LOG_ERROR, "sound device lost: %s", what);
}

// Wakes the waits in connect and list at every state change. While no stream exists, a failure
// isn't logged here, as connect hands it to its caller through the error string.
void contextState(pa_context* c, void*) {
    const pa_context_state_t s = pa_context_get_state(c);
    if (s == PA_CONTEXT_FAILED && output == nullptr && input == nullptr) {
        pa_threaded_mainloop_signal(loop, 0);
        return;
    }
    if (s == PA_CONTEXT_FAILED || s == PA_CONTEXT_TERMINATED) {
        if (s == PA_CONTEXT_FAILED) fail(pa_strerror(pa_context_errno(c)));
    }
    pa_threaded_mainloop_signal(loop, 0);
}

void streamState(pa_stream* s, void*) {
    if (pa_stream_get_state(s) == PA_STREAM_FAILED) fail(pa_strerror(pa_context_errno(context)));
    pa_threaded_mainloop_signal(loop, 0);
}

void underflow(pa_stream*, void*) {
    // Relaxed order is enough, since the count guards no other data.
    underrunCount.fetch_add(1, std::memory_order_relaxed);
}

// Fills only whole blocks. With 256 frames of 2 channels a block is 2048 bytes, so a request for
// 5000 gets two blocks and the last 904 bytes are not filled in this call.
void writeRequest(pa_stream* s, std::size_t nbytes, void*) {
    const std::size_t block = static_cast<std::size_t>(frames) * static_cast<std::size_t>(outChannels) * sizeof(float);
    while (nbytes >= block) {
        void* data = nullptr;
        // Goes in as the size wanted and comes back as the size granted, which may be smaller.
        std::size_t size = block;
        if (pa_stream_begin_write(s, &data, &size) < 0) return;
        if (data != nullptr && size >= block) {
            ofSoundMixer::mix(static_cast<float*>(data), frames, outChannels, rate);
            pa_stream_write(s, data, block, nullptr, 0, PA_SEEK_RELATIVE);
        } else {
            // The granted buffer has to be given back before writing from outBlock. With no free
            // callback, pa_stream_write copies the data, so outBlock can be reused on the next
            // turn.
            pa_stream_cancel_write(s);
            ofSoundMixer::mix(outBlock.data(), frames, outChannels, rate);
            pa_stream_write(s, outBlock.data(), block, nullptr, 0, PA_SEEK_RELATIVE);
        }
        nbytes -= block;
    }
}

// Regroups fragments of any length into blocks of exactly frames x inChannels floats. With a
// 512-float block, a first fragment of 700 floats hands over one block and leaves inFill at 188
// for the next fragment.
void readReady(pa_stream* s, std::size_t, void*) {
    const void* data = nullptr;
    std::size_t size = 0;
    while (pa_stream_readable_size(s) > 0) {
        // Size 0 means the buffer is empty, and then there is nothing to drop. A null pointer with
        // a size above 0 is a hole, which does have to be dropped below.
        if (pa_stream_peek(s, &data, &size) < 0 || size == 0) return;
        const std::size_t floats = size / sizeof(float);
        for (std::size_t i = 0; i < floats; i++) {
            // A hole in the record stream reads as silence.
            inBlock[inFill++] = data != nullptr ? static_cast<const float*>(data)[i] : 0.0f;
            if (inFill == inBlock.size()) {
                ofSoundMixer::receive(inBlock.data(), frames, inChannels);
                inFill = 0;
            }
        }
        pa_stream_drop(s);
    }
}

// Call with the loop locked and the stream already connecting, since an unconnected stream counts
// as not good and returns false. The wait releases the lock while it sleeps, and streamState wakes
// it.
bool waitStream(pa_stream* s) {
    for (;;) {
        const pa_stream_state_t st = pa_stream_get_state(s);
        if (st == PA_STREAM_READY) return true;
        if (!PA_STREAM_IS_GOOD(st)) return false;
        pa_threaded_mainloop_wait(loop);
    }
}

// Needs the loop locked and the context ready. Returns a connected, still corked stream that the
// caller owns, or null with *error set and nothing left to release.
pa_stream* makeStream(bool playback, int channels, int bufferSize, int nBuffers, const std::string& device,
                      std::string* error) {
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = static_cast<std::uint32_t>(rate);
    spec.channels = static_cast<std::uint8_t>(channels);
    pa_channel_map map;
    // The extend variant also gives a map for channel counts without a standard layout, by adding
    // auxiliary channels.
    pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_DEFAULT);
    pa_stream* s = pa_stream_new(context, playback ? "rings output" : "rings input", &spec, &map);
    if (s == nullptr) {
        *error = pa_strerror(pa_context_errno(context));
        return nullptr;
    }
    pa_stream_set_state_callback(s, streamState, nullptr);
    // Bytes in one block: 512 frames of 2 channels make 4096. With 4 buffers the target length is
    // then 16384 bytes, or 2048 frames, about 46 ms at 44100 Hz.
    const std::uint32_t block = static_cast<std::uint32_t>(bufferSize * channels * static_cast<int>(sizeof(float)));
    pa_buffer_attr attr;
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.tlength = block * static_cast<std::uint32_t>(nBuffers);
    // The largest value leaves the choice to the server, as it does for maxlength.
    attr.prebuf = static_cast<std::uint32_t>(-1);
    attr.minreq = block;
    attr.fragsize = block;
    // The stream starts corked, so no sound flows until start. The timing flags keep an estimate
    // up to date for outputLatency to read.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED |
                                                      PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING);
    // A null name asks the server for its default device.
    const char* dev = device.empty() ? nullptr : device.c_str();
    int r;
    if (playback) {
        pa_stream_set_write_callback(s, writeRequest, nullptr);
        pa_stream_set_underflow_callback(s, underflow, nullptr);
        r = pa_stream_connect_playback(s, dev, &attr, flags, nullptr, nullptr);
    } else {
        pa_stream_set_read_callback(s, readReady, nullptr);
        r = pa_stream_connect_record(s, dev, &attr, flags);
    }
    if (r < 0 || !waitStream(s)) {
        *error = pa_strerror(pa_context_errno(context));
        pa_stream_disconnect(s);
        pa_stream_unref(s);
        return nullptr;
    }
    return s;
}

// Connects the context; the loop is running and locked on success.
bool connect(std::string* error) {
    loop = pa_threaded_mainloop_new();
    if (loop == nullptr) {
        *error = "cannot make the sound thread";
        return false;
    }
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), "rings");
    pa_context_set_state_callback(context, contextState, nullptr);
    // No server of our own is started: no device means no sound.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        *error = pa_strerror(pa_context_errno(context));
        pa_context_unref(context);
        context = nullptr;
        pa_threaded_mainloop_free(loop);
        loop = nullptr;
        return false;
    }
    // Locked before the thread starts, so no state change can slip in between the check and the
    // wait below.
    pa_threaded_mainloop_lock(loop);
    pa_threaded_mainloop_start(loop);
    for (;;) {
        const pa_context_state_t st = pa_context_get_state(context);
        if (st == PA_CONTEXT_READY) return true;
        if (!PA_CONTEXT_IS_GOOD(st)) break;
        pa_threaded_mainloop_wait(loop);
    }
    *error = pa_strerror(pa_context_errno(context));
    // The loop thread needs the lock to finish, so it is released before the stop, which joins
    // that thread.
    pa_threaded_mainloop_unlock(loop);
    pa_threaded_mainloop_stop(loop);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
    pa_threaded_mainloop_free(loop);
    loop = nullptr;
    return false;
}

// Pauses (1) or resumes (0) the streams that are ready. The operations are released without
// waiting, so the call can return before the server has acted.
void corkAll(int cork) {
    if (loop == nullptr) return;
    pa_threaded_mainloop_lock(loop);
    for (pa_stream* s : {output, input}) {
        if (s != nullptr && pa_stream_get_state(s) == PA_STREAM_READY) {
            pa_operation* op = pa_stream_cork(s, cork, nullptr, nullptr);
            if (op != nullptr) pa_operation_unref(op);
        }
    }
    pa_threaded_mainloop_unlock(loop);
}

// Lives on the stack of list; pending counts the two queries that have not ended yet.
struct ListState {
    std::vector<ofSoundDeviceInfo>* out;
    int pending;
};

// Called once per device, then once more with eol nonzero, at the end of the list or on an error.
// That last call carries no device, so i must not be read then.
void sinkInfo(pa_context*, const pa_sink_info* i, int eol, void* u) {
    auto* st = static_cast<ListState*>(u);
    if (eol != 0) {
        st->pending--;
        pa_threaded_mainloop_signal(loop, 0);
        return;
    }
    st->out->push_back({i->name, i->description != nullptr ? i->description : "", true, i->sample_spec.channels,
                        static_cast<int>(i->sample_spec.rate)});
}

void sourceInfo(pa_context*, const pa_source_info* i, int eol, void* u) {
    auto* st = static_cast<ListState*>(u);
    if (eol != 0) {
        st->pending--;
        pa_threaded_mainloop_signal(loop, 0);
        return;
    }
    st->out->push_back({i->name, i->description != nullptr ? i->description : "", false, i->sample_spec.channels,
                        static_cast<int>(i->sample_spec.rate)});
}

}  // namespace

namespace ofSoundDevice {

bool open(int nOut, int nIn, int sampleRate, int bufferSize, int nBuffers, const std::string& sinkName,
          const std::string& sourceName, std::string* error) {
    // A second open replaces the first device.
    close();
    if (!connect(error)) return false;
    outChannels = nOut;
    inChannels = nIn;
    rate = sampleRate;
    frames = bufferSize;
    // Both buffers are sized before any stream is made, because callbacks can run as soon as
    // makeStream waits.
    outBlock.assign(static_cast<std::size_t>(bufferSize) * static_cast<std::size_t>(nOut > 0 ? nOut : 1), 0.0f);
    inBlock.assign(static_cast<std::size_t>(bufferSize) * static_cast<std::size_t>(nIn > 0 ? nIn : 1), 0.0f);
    inFill = 0;
    underrunCount.store(0);
    failed.store(false);
    bool ok = true;
    if (nOut > 0) {
        output = makeStream(true, nOut, bufferSize, nBuffers, sinkName, error);
        ok = output != nullptr;
    }
    if (ok && nIn > 0) {
        input = makeStream(false, nIn, bufferSize, nBuffers, sourceName, error);
        ok = input != nullptr;
    }
    pa_threaded_mainloop_unlock(loop);
    // close takes the lock itself and stops the thread, so it must come after the unlock. It also
    // releases an output that opened before the input failed.
    if (!ok) close();
    return ok;
}

// Stays true after the server is lost, until close; lost tells the two apart.
bool isOpen() {
    return loop != nullptr;
}

void start() {
    corkAll(0);
}
void stop() {
    corkAll(1);
}

void close() {
    if (loop == nullptr) return;
    pa_threaded_mainloop_lock(loop);
    for (pa_stream** s : {&output, &input}) {
        if (*s != nullptr) {
            // Detached first, so that the disconnect does not call back into streamState.
            pa_stream_set_state_callback(*s, nullptr, nullptr);
            pa_stream_disconnect(*s);
            pa_stream_unref(*s);
            *s = nullptr;
        }
    }
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
    pa_threaded_mainloop_unlock(loop);
    pa_threaded_mainloop_stop(loop);
    pa_threaded_mainloop_free(loop);
    loop = nullptr;
}

// Borrows the open device's connection when there is one, and otherwise makes one for this call
// alone. Either branch leaves the loop locked.
std::vector<ofSoundDeviceInfo> list(std::string* error) {
    std::vector<ofSoundDeviceInfo> out;
    const bool wasOpen = loop != nullptr;
    if (!wasOpen) {
        if (!connect(error)) return out;
    } else {
        pa_threaded_mainloop_lock(loop);
    }
    ListState st{&out, 2};
    pa_operation* a = pa_context_get_sink_info_list(context, sinkInfo, &st);
    pa_operation* b = pa_context_get_source_info_list(context, sourceInfo, &st);
    // A query that could not start never calls back, so it is taken off here; otherwise the wait
    // would not end.
    if (a == nullptr) st.pending--;
    if (b == nullptr) st.pending--;
    while (st.pending > 0 && PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) pa_threaded_mainloop_wait(loop);
    if (a != nullptr) pa_operation_unref(a);
    if (b != nullptr) pa_operation_unref(b);
    pa_threaded_mainloop_unlock(loop);
    if (!wasOpen) close();
    return out;
}

std::uint64_t underruns() {
    return underrunCount.load(std::memory_order_relaxed);
}

bool lost() {
    return failed.load();
}

// Seconds, so 46000 microseconds give 0.046. Returns -1 without an output stream or while no
// timing is known. The sign comes separately because usec is unsigned.
double outputLatency() {
    if (loop == nullptr || output == nullptr) return -1;
    pa_threaded_mainloop_lock(loop);
    pa_usec_t usec = 0;
    int negative = 0;
    const int r = pa_stream_get_latency(output, &usec, &negative);
    pa_threaded_mainloop_unlock(loop);
    if (r < 0) return -1;
    return negative != 0 ? -static_cast<double>(usec) / 1e6 : static_cast<double>(usec) / 1e6;
}

}  // namespace ofSoundDevice
