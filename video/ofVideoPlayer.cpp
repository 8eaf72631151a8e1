// The movie player: FFmpeg's demuxer and decoder read forward on update() to
// the frame whose time has come, seeking back (or far forward) when the time
// jumps, and libswscale converts that one frame into the RGBA pixels. Times
// are kept in the stream's own units, in integers, so that a frame of a
// render lands on the movie frame of that exact instant however long the
// render. Touches FFmpeg, the renderer, the log and the back-end's list.
#include "video/ofVideoPlayer.h"

#include <climits>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "graphics/ofCurrentRenderer.h"
#include "utils/ofDataPath.h"
#include "utils/ofFixedStepClock.h"
#include "utils/ofUtils.h"

namespace {

constexpr long long kNone = LLONG_MIN;
// Sides up to the image's limit; larger frames are refused when opening.
constexpr int kMaxSide = 16384;

// floor(a / b) for b > 0.
__int128 floorDiv(__int128 a, __int128 b) {
    __int128 q = a / b;
    if ((a % b != 0) && (a < 0)) q -= 1;
    return q;
}

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

}  // namespace

struct ofVideoPlayer::Decoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* current = nullptr;  // the frame whose pixels are shown
    AVFrame* pending = nullptr;  // decoded ahead, its time not yet come
    int stream = -1;
    AVRational timeBase{1, 1};
    AVRational frameRate{0, 1};
    long long startPts = 0;
    long long durationPts = 0;  // from the first frame's start to the last's end
    long long frameLength = 1;  // one frame, in time-base units
    long long totalFrames = 0;
    long long shownPts = kNone;  // of `current`, from the start
    long long pendingPts = kNone;
    bool havePending = false;
    bool draining = false;  // the demuxer is at its end; the decoder empties
    bool ended = false;     // nothing more to decode until a seek

    ~Decoder() {
        sws_freeContext(scaler);
        av_frame_free(&current);
        av_frame_free(&pending);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // The next frame in decoding order into `out`; false at the end or on an
    // error the decoder cannot go past.
    bool decodeNext(AVFrame* out) {
        for (;;) {
            const int got = avcodec_receive_frame(codec, out);
            if (got == 0) return true;
            if (got != AVERROR(EAGAIN)) return false;
            if (draining) return false;
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                draining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                // A damaged packet is skipped: the frames after it may decode.
                (void)avcodec_send_packet(codec, packet);
            }
            av_packet_unref(packet);
        }
    }

    long long timeOf(const AVFrame* f, long long previous) const {
        long long pts = f->best_effort_timestamp;
        if (pts == AV_NOPTS_VALUE) pts = f->pts;
        if (pts == AV_NOPTS_VALUE) return previous == kNone ? 0 : previous + frameLength;
        return pts - startPts;
    }

    void seek(long long target) {
        av_seek_frame(format, stream, target + startPts, AVSEEK_FLAG_BACKWARD);
        avcodec_flush_buffers(codec);
        havePending = false;
        draining = false;
        ended = false;
        shownPts = kNone;
    }

    // Brings `current` to the last frame at or before `target`, or the first
    // frame there is when none is. True when it changed.
    bool advanceTo(long long target) {
        if (shownPts != kNone && target < shownPts) seek(target);
        // Far ahead, a seek to the key frame before the target saves decoding
        // everything between.
        const long long farAhead = 4 * frameLength * (frameRate.num > 0 ? frameRate.num / frameRate.den + 1 : 25);
        if (shownPts != kNone && target - shownPts > farAhead) seek(target);
        bool changed = false;
        for (;;) {
            if (!havePending) {
                if (ended || !decodeNext(pending)) {
                    ended = true;
                    break;
                }
                pendingPts = timeOf(pending, shownPts);
                havePending = true;
            }
            if (shownPts != kNone && pendingPts > target) break;
            std::swap(current, pending);
            av_frame_unref(pending);
            shownPts = pendingPts;
            havePending = false;
            changed = true;
            if (pendingPts > target) break;  // the first frame comes after the target
        }
        return changed;
    }

    bool convert(unsigned char* rgba, int w, int h) {
        scaler =
            sws_getCachedContext(scaler, current->width, current->height, static_cast<AVPixelFormat>(current->format),
                                 w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (scaler == nullptr) return false;
        uint8_t* planes[4] = {rgba, nullptr, nullptr, nullptr};
        int strides[4] = {w * 4, 0, 0, 0};
        sws_scale(scaler, current->data, current->linesize, 0, current->height, planes, strides);
        return true;
    }
};

ofVideoPlayer::ofVideoPlayer() = default;

ofVideoPlayer::~ofVideoPlayer() {
    close();
    if (texture.id != 0) ofGetCurrentRenderer().releaseImage(texture);
}

bool ofVideoPlayer::loadMovie(const std::string& moviePath) {
    // A relative path is in the sketch's data folder.
    const std::string path = ofToDataPath(moviePath);
    ofMovieBackendOpen();
    std::unique_ptr<Decoder> d(new Decoder);
    const char* name = path.c_str();
    int r = avformat_open_input(&d->format, name, nullptr, nullptr);
    if (r < 0) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: cannot open %s: %s", name, avError(r).c_str());
        return false;
    }
    r = avformat_find_stream_info(d->format, nullptr);
    if (r < 0) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: cannot read %s: %s", name, avError(r).c_str());
        return false;
    }
    const AVCodec* codec = nullptr;
    d->stream = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream < 0 || codec == nullptr) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: %s has no video stream this FFmpeg decodes", name);
        return false;
    }
    AVStream* st = d->format->streams[d->stream];
    const AVCodecParameters* par = st->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: %s has frames of %dx%d, outside 1 to %d a side", name, par->width,
              par->height, kMaxSide);
        return false;
    }
    d->codec = avcodec_alloc_context3(codec);
    d->packet = av_packet_alloc();
    d->current = av_frame_alloc();
    d->pending = av_frame_alloc();
    if (d->codec == nullptr || d->packet == nullptr || d->current == nullptr || d->pending == nullptr ||
        avcodec_parameters_to_context(d->codec, par) < 0) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: out of memory opening %s", name);
        return false;
    }
    d->codec->thread_count = 0;  // as many as FFmpeg sees fit
    r = avcodec_open2(d->codec, codec, nullptr);
    if (r < 0) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: cannot decode %s: %s", name, avError(r).c_str());
        return false;
    }
    for (unsigned i = 0; i < d->format->nb_streams; i++) {
        if (static_cast<int>(i) != d->stream) d->format->streams[i]->discard = AVDISCARD_ALL;
    }

    d->timeBase = st->time_base;
    d->frameRate = av_guess_frame_rate(d->format, st, nullptr);
    if (d->frameRate.num <= 0 || d->frameRate.den <= 0) d->frameRate = AVRational{25, 1};
    d->startPts = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    d->frameLength = av_rescale_q(1, av_inv_q(d->frameRate), d->timeBase);
    if (d->frameLength < 1) d->frameLength = 1;
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0) {
        d->durationPts = st->duration;
    } else if (d->format->duration != AV_NOPTS_VALUE && d->format->duration > 0) {
        d->durationPts = av_rescale_q(d->format->duration, AV_TIME_BASE_Q, d->timeBase);
    }
    d->totalFrames =
        st->nb_frames > 0 ? st->nb_frames : av_rescale_q(d->durationPts, d->timeBase, av_inv_q(d->frameRate));
    if (d->durationPts <= 0) d->durationPts = d->totalFrames * d->frameLength;

    // The first frame: a file that opens but yields no picture is damaged.
    if (!d->advanceTo(0)) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: %s holds no frame that decodes", name);
        return false;
    }
    if (d->durationPts <= 0) d->durationPts = d->frameLength;
    if (d->totalFrames <= 0) d->totalFrames = 1;
    const int w = d->current->width;
    const int h = d->current->height;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (!d->convert(rgba.data(), w, h)) {
        ofLog(OF_LOG_ERROR, "ofVideoPlayer: cannot convert the frames of %s to RGBA", name);
        return false;
    }

    // Only now does the player change.
    close();
    decoder = std::move(d);
    pixels.swap(rgba);
    width = w;
    height = h;
    texture.stale = true;
    frameNew = true;
    playing = false;
    paused = false;
    loopState = OF_LOOP_NORMAL;
    speed = 1.0f;
    anchorAt(0);
    ofMovieBackendAdd(this);
    return true;
}

void ofVideoPlayer::closeSource() {
    close();
}

void ofVideoPlayer::close() {
    decoder.reset();
    ofMovieBackendRemove(this);
    playing = false;
    paused = false;
    frameNew = false;
}

bool ofVideoPlayer::isLoaded() const {
    return decoder != nullptr;
}

void ofVideoPlayer::anchorAt(long long pts) {
    anchorPts = pts;
    anchorClock = ofGetExactElapsedTime();
}

long long ofVideoPlayer::movieTime() const {
    if (!decoder || !playing || paused) return anchorPts;
    const ofExactTime now = ofGetExactElapsedTime();
    // (now - anchor) seconds in time-base units: exact, in 128 bits.
    const __int128 num =
        static_cast<__int128>(now.num) * anchorClock.den - static_cast<__int128>(anchorClock.num) * now.den;
    const __int128 den = static_cast<__int128>(now.den) * anchorClock.den;
    const __int128 scaledNum = num * decoder->timeBase.den;
    const __int128 scaledDen = den * decoder->timeBase.num;
    if (speed == 1.0f) return anchorPts + static_cast<long long>(floorDiv(scaledNum, scaledDen));
    const long double units = static_cast<long double>(scaledNum) / static_cast<long double>(scaledDen);
    return anchorPts + static_cast<long long>(std::floor(units * static_cast<long double>(speed)));
}

long long ofVideoPlayer::foldedTime() const {
    if (!decoder) return 0;
    const long long t = movieTime();
    const long long d = decoder->durationPts;
    switch (loopState) {
        case OF_LOOP_NORMAL: {
            const long long m = t % d;
            return m < 0 ? m + d : m;
        }
        case OF_LOOP_PALINDROME: {
            long long m = t % (2 * d);
            if (m < 0) m += 2 * d;
            return m < d ? m : 2 * d - 1 - m;
        }
        case OF_LOOP_NONE: break;
    }
    if (t < 0) return 0;
    return t >= d ? d - 1 : t;
}

bool ofVideoPlayer::getIsMovieDone() const {
    if (!decoder || loopState != OF_LOOP_NONE) return false;
    const long long t = movieTime();
    return speed >= 0.0f ? t >= decoder->durationPts : t < 0;
}

void ofVideoPlayer::play() {
    if (!decoder) return;
    if (getIsMovieDone()) {
        anchorAt(speed >= 0.0f ? 0 : decoder->durationPts - 1);
    } else {
        anchorAt(foldedTime());
    }
    playing = true;
    paused = false;
}

void ofVideoPlayer::stop() {
    if (!decoder) return;
    anchorAt(foldedTime());
    playing = false;
    paused = false;
}

void ofVideoPlayer::setPaused(bool pause) {
    if (!decoder || pause == paused) return;
    anchorAt(foldedTime());
    paused = pause;
}

void ofVideoPlayer::setLoopState(ofLoopType state) {
    if (state != OF_LOOP_NONE && state != OF_LOOP_PALINDROME && state != OF_LOOP_NORMAL) return;
    if (decoder) anchorAt(foldedTime());
    loopState = state;
}

void ofVideoPlayer::setSpeed(float s) {
    if (!std::isfinite(s)) return;
    if (decoder) anchorAt(foldedTime());
    speed = s;
}

bool ofVideoPlayer::catchUp() {
    if (!decoder || !decoder->advanceTo(foldedTime())) return false;
    if (decoder->current->width != width || decoder->current->height != height) return false;  // resized mid-stream
    if (!decoder->convert(pixels.data(), width, height)) return false;
    texture.stale = true;
    return true;
}

void ofVideoPlayer::update() {
    frameNew = catchUp();
}

void ofVideoPlayer::draw(float x, float y) {
    draw(x, y, static_cast<float>(width), static_cast<float>(height));
}

void ofVideoPlayer::draw(float x, float y, float w, float h) {
    if (width <= 0 || height <= 0) return;
    // In a render, the update before a job's or a range's first frame ran at
    // the origin's time: the frame drawn is still the one of this frame's
    // time. (Nothing to decode when update already brought it.)
    if (ofIsFixedStepClock()) catchUp();
    ofGetCurrentRenderer().drawImage(texture, pixels.data(), width, height, x, y, w, h);
}

void ofVideoPlayer::setPosition(float position) {
    if (!decoder || !std::isfinite(position)) return;
    if (position < 0.0f) position = 0.0f;
    if (position > 1.0f) position = 1.0f;
    long long pts = std::llround(static_cast<double>(position) * static_cast<double>(decoder->durationPts));
    if (pts >= decoder->durationPts) pts = decoder->durationPts - 1;
    anchorAt(pts);
}

float ofVideoPlayer::getPosition() const {
    if (!decoder) return 0.0f;
    return static_cast<float>(static_cast<double>(foldedTime()) / static_cast<double>(decoder->durationPts));
}

void ofVideoPlayer::setFrame(int frame) {
    if (!decoder) return;
    if (frame < 0) frame = 0;
    if (frame >= decoder->totalFrames) frame = static_cast<int>(decoder->totalFrames - 1);
    anchorAt(av_rescale_q(frame, av_inv_q(decoder->frameRate), decoder->timeBase));
}

int ofVideoPlayer::getCurrentFrame() const {
    if (!decoder) return 0;
    const AVRational tb = decoder->timeBase;
    const AVRational fr = decoder->frameRate;
    // floor(t * tb * rate), exactly.
    const __int128 num = static_cast<__int128>(foldedTime()) * tb.num * fr.num;
    const __int128 den = static_cast<__int128>(tb.den) * fr.den;
    long long f = static_cast<long long>(floorDiv(num, den));
    if (f >= decoder->totalFrames) f = decoder->totalFrames - 1;
    return static_cast<int>(f < 0 ? 0 : f);
}

int ofVideoPlayer::getTotalNumFrames() const {
    return decoder ? static_cast<int>(decoder->totalFrames) : 0;
}

float ofVideoPlayer::getDuration() const {
    if (!decoder) return 0.0f;
    return static_cast<float>(static_cast<double>(decoder->durationPts) * av_q2d(decoder->timeBase));
}

double ofVideoPlayer::getFrameRate() const {
    return decoder ? av_q2d(decoder->frameRate) : 0.0;
}
