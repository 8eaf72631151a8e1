// The render's sound track: spans of exact length mixed offline after each
// frame, written as 32-bit float WAV through libsndfile under a temporary
// name, then kept as --audio and muxed into the MP4 as AAC by ffmpeg (the
// video stream copied as it is). Touches the sound stream, the track's
// files, ffmpeg as a child process, and nothing per frame but the track.
#include "render/ofRenderSound.h"

#include <dirent.h>
#include <fcntl.h>
#include <sndfile.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "render/ofVideoWriter.h"
#include "sound/ofSoundMixer.h"
#include "sound/ofSoundStream.h"

namespace {

const ofRenderPlan* plan = nullptr;
ofRenderPiece piece;
std::string jobTrackPath;  // a job's track, for its parent
std::string tempPath;      // the track being written
SNDFILE* track = nullptr;
int rate = 0;
int channels = 0;
std::vector<float> block;
bool used = false;  // the sketch fed the mixer at some frame
std::string jobFolder;
std::string openError;  // from opening the track in the sketch's setup
bool failed = false;    // the track could not be written: the render fails
long long mixedTo = 0;  // without a track: the samples mixed so far

long long clipFrame(long long runFrame) {
    return plan->options().first + runFrame;
}

long long frameStart(long long k) {
    return ofRenderSoundFrameStart(k, rate, plan->fpsNumerator(), plan->fpsDenominator());
}

std::string tempBeside(const std::string& path) {
    const std::string folder = ofRenderFolderOf(path);
    std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
    return ofRenderJoinPath(folder, "." + base + ".part" + std::to_string(getpid()) + ".wav");
}

SNDFILE* openTrack(const std::string& path, int r, int c, std::string* error) {
    SF_INFO info{};
    info.samplerate = r;
    info.channels = c;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (f == nullptr) *error = "cannot write the sound track " + path + ": " + sf_strerror(nullptr);
    return f;
}

// The first frame: the sketch's setup has chosen its rate and channels.
bool openTrackNow(std::string* error) {
    rate = ofSoundStreamGetSampleRate();
    channels = ofSoundStreamGetOutputChannels();
    const long long longest = ofRenderSoundFrameStart(1, rate, plan->fpsNumerator(), plan->fpsDenominator()) + 1;
    block.assign(static_cast<std::size_t>(longest * channels), 0.0f);
    // Beside the file it becomes, so that taking its name is a rename.
    const std::string& o = plan->options().audioPath.empty() ? plan->options().videoPath : plan->options().audioPath;
    tempPath = jobTrackPath.empty() ? tempBeside(o) : jobTrackPath + ".part";
    track = openTrack(tempPath, rate, channels, error);
    if (track == nullptr) return false;
    return true;
}

// A piece that starts later runs the sketch's sound from the clip's start
// first, unheard, so that a synthesiser's state (a phase, say) carries on
// across the pieces' borders as in one run. Called from the sketch's stream
// setup, before its first frame's update.
void preroll() {
    const long long skip = frameStart(clipFrame(piece.first));
    const long long longest = static_cast<long long>(block.size()) / channels;
    for (long long done = 0; done < skip;) {
        const long long n = std::min<long long>(skip - done, longest);
        ofSoundStreamRenderBlock(block.data(), static_cast<int>(n));
        done += n;
    }
}

// The sample at a frame's elapsed time, for renders without a track.
long long timePosition(long long millis) {
    return static_cast<long long>(static_cast<__int128>(millis) * rate / 1000);
}

// Without a track: mixes, unheard, from where the sound is to the sample
// at `millis`, and `extra` samples more.
void mixUpTo(long long millis, long long extra) {
    if (rate == 0) {
        rate = ofSoundStreamGetSampleRate();
        channels = ofSoundStreamGetOutputChannels();
        block.assign(std::size_t{4096} * static_cast<std::size_t>(channels), 0.0f);
    }
    const long long to = timePosition(millis) + extra;
    while (mixedTo < to) {
        const long long n = std::min<long long>(to - mixedTo, 4096);
        ofSoundStreamRenderBlock(block.data(), static_cast<int>(n));
        mixedTo += n;
    }
}

// Runs ffmpeg with args; 0 on success, else its status, with its log's
// first line in *why.
bool runFfmpeg(const std::vector<std::string>& args, std::string* why) {
    const std::string ffmpeg = ofFindFfmpeg();
    if (ffmpeg.empty()) {
        *why = "ffmpeg not found on PATH: install the Debian package ffmpeg";
        return false;
    }
    char logTemplate[] = "/tmp/rings-mux-XXXXXX";
    const int logFd = mkstemp(logTemplate);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(ffmpeg.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (logFd >= 0) dup2(logFd, 2);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
        }
        execv(ffmpeg.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    while (pid > 0 && waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool ok = pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!ok) {
        char line[512] = {0};
        if (logFd >= 0) {
            const ssize_t n = pread(logFd, line, sizeof line - 1, 0);
            if (n > 0) line[n] = 0;
            char* nl = std::strchr(line, '\n');
            if (nl != nullptr) *nl = 0;
        }
        *why = line[0] != 0 ? line : "ffmpeg failed";
    }
    if (logFd >= 0) {
        close(logFd);
        unlink(logTemplate);
    }
    return ok;
}

// The finished track into the finished video: the video stream copied, the
// sound encoded as AAC; the video takes the new file's place.
bool mux(const std::string& video, const std::string& wav, std::string* error) {
    const std::string out = tempBeside(video) + ".mp4";
    std::string why;
    if (!runFfmpeg({"-hide_banner", "-nostats",  "-loglevel",  "error", "-y",   "-i",   video,  "-i",  wav,
                    "-map",         "0:v:0",     "-map",       "1:a:0", "-c:v", "copy", "-c:a", "aac", "-b:a",
                    "256k",         "-movflags", "+faststart", "-f",    "mp4",  out},
                   &why)) {
        unlink(out.c_str());
        *error = "cannot put the sound into " + video + ": " + why;
        return false;
    }
    if (rename(out.c_str(), video.c_str()) != 0) {
        *error = "cannot put the sound into " + video + ": " + std::strerror(errno);
        unlink(out.c_str());
        return false;
    }
    return true;
}

// The finished track (tempPath, closed): kept as --audio and muxed.
bool deliver(bool withSound, bool videoDone, std::string* error) {
    const ofRenderOptions& o = plan->options();
    const bool video = videoDone && o.mode == OF_RENDER_VIDEO && ofRenderSoundWanted(o) && !o.videoPath.empty() &&
                       o.videoPath.size() > 4 && o.videoPath.compare(o.videoPath.size() - 4, 4, ".mp4") == 0;
    if (video && withSound && !mux(o.videoPath, tempPath, error)) {
        unlink(tempPath.c_str());
        unlink(o.videoPath.c_str());
        return false;
    }
    if (!o.audioPath.empty()) {
        if (rename(tempPath.c_str(), o.audioPath.c_str()) != 0) {
            *error = "cannot write " + o.audioPath + ": " + std::strerror(errno);
            unlink(tempPath.c_str());
            if (video && withSound) unlink(o.videoPath.c_str());
            return false;
        }
        return true;
    }
    unlink(tempPath.c_str());
    return true;
}

}  // namespace

long long ofRenderSoundFrameStart(long long k, long long r, long long fpsNum, long long fpsDen) {
    return static_cast<long long>(static_cast<__int128>(k) * r * fpsDen / fpsNum);
}

bool ofRenderSoundPrepare(const ofRenderOptions& o, std::string* error) {
    if (o.audioPath.empty()) return true;
    const std::string folder = ofRenderFolderOf(o.audioPath);
    if (access(folder.c_str(), W_OK) != 0) {
        *error = "cannot write in " + folder + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool ofRenderSoundWanted(const ofRenderOptions& o) {
    if (!o.audioPath.empty()) return true;
    const std::string& v = o.videoPath;
    return o.mode == OF_RENDER_VIDEO && v.size() > 4 && v.compare(v.size() - 4, 4, ".mp4") == 0;
}

void ofRenderSoundBegin(const ofRenderPlan& p, const ofRenderPiece& part, const std::string& jobTrack) {
    plan = &p;
    piece = part;
    jobTrackPath = jobTrack;
    // The sketch's stream setup opens the track at once: a later piece then
    // runs the sound before its first frame's update, as one run would.
    ofSoundStreamSetOffline(48000, [] {
        std::string error;
        if (track != nullptr) return;
        if (!ofRenderSoundWanted(plan->options())) {
            // No track: the sound still runs to the first frame's time, so
            // that its spectrum and players are where they would be.
            mixUpTo(plan->frameMillis(piece.first), 0);
            return;
        }
        if (openTrackNow(&error)) {
            preroll();
        } else {
            openError = error;
        }
    });
}

bool ofRenderSoundFrame(int index, std::string* error) {
    if (plan == nullptr || failed) return !failed;
    if (!ofRenderSoundWanted(plan->options())) {
        // Stills, sequences, --null: the sound runs on to the next frame's
        // time (a frame's span past the last), heard by nobody but the
        // spectrum. Nothing at all for a sketch that makes no sound.
        if (!ofSoundMixer::inUse()) return true;
        const long long next = plan->frameMillis(piece.first + index + (index + 1 < piece.count ? 1 : 0));
        mixUpTo(next, index + 1 < piece.count ? 0 : rate / 30);
        return true;
    }
    if (!openError.empty()) {
        *error = openError;
        failed = true;
        return false;
    }
    const long long k = clipFrame(piece.first + index);
    // Nothing is written for a sketch that makes no sound (unless --audio
    // asks for the track): the track starts, silent up to this frame, at the
    // first frame something feeds the mixer.
    if (track == nullptr) {
        if (!ofSoundMixer::inUse() && plan->options().audioPath.empty()) return true;
        if (!openTrackNow(error)) {
            failed = true;
            return false;
        }
        std::fill(block.begin(), block.end(), 0.0f);
        for (long long at = frameStart(clipFrame(piece.first)), end = frameStart(k); at < end;) {
            const long long n = std::min<long long>(end - at, static_cast<long long>(block.size()) / channels);
            if (sf_writef_float(track, block.data(), n) != n) {
                *error = std::string("cannot write the sound track: ") + sf_strerror(track);
                failed = true;
                return false;
            }
            at += n;
        }
    }
    const long long n = frameStart(k + 1) - frameStart(k);
    ofSoundStreamRenderBlock(block.data(), static_cast<int>(n));
    used = used || ofSoundMixer::inUse();
    if (sf_writef_float(track, block.data(), n) != n) {
        *error = std::string("cannot write the sound track: ") + sf_strerror(track);
        failed = true;
        return false;
    }
    return true;
}

bool ofRenderSoundFailed() {
    return failed;
}

bool ofRenderSoundFinish(long long framesDone, bool videoDone, std::string* error) {
    (void)framesDone;
    if (plan == nullptr || !ofRenderSoundWanted(plan->options())) return true;
    if (track == nullptr) {
        // No frame was drawn, or none made sound: --audio still gets its
        // (silent) track of the frames done.
        if (plan->options().audioPath.empty() || !jobTrackPath.empty() || framesDone == 0) return true;
        if (!openTrackNow(error)) return false;
        std::fill(block.begin(), block.end(), 0.0f);
        for (long long at = frameStart(clipFrame(piece.first)), end = frameStart(clipFrame(piece.first + framesDone));
             at < end;) {
            const long long n = std::min<long long>(end - at, static_cast<long long>(block.size()) / channels);
            sf_writef_float(track, block.data(), n);
            at += n;
        }
    }
    sf_close(track);
    track = nullptr;
    if (!jobTrackPath.empty()) {
        // A job's track goes to its parent only if the sketch made sound.
        if (!used) {
            unlink(tempPath.c_str());
            return true;
        }
        if (rename(tempPath.c_str(), jobTrackPath.c_str()) != 0) {
            *error = "cannot write the sound track: " + std::string(std::strerror(errno));
            return false;
        }
        return true;
    }
    return deliver(used, videoDone, error);
}

void ofRenderSoundAbort() {
    if (track != nullptr) {
        sf_close(track);
        track = nullptr;
        // A job that its parent stopped hands over what it has: the parent
        // takes the span of the frames it got and removes the rest.
        if (!jobTrackPath.empty()) {
            (void)!rename(tempPath.c_str(), jobTrackPath.c_str());
            return;
        }
    }
    if (!tempPath.empty() && jobTrackPath.empty()) unlink(tempPath.c_str());
}

std::string ofRenderSoundJobTrack(int job) {
    if (jobFolder.empty()) {
        char tmpl[] = "/tmp/rings-render-sound-XXXXXX";
        if (mkdtemp(tmpl) != nullptr) jobFolder = tmpl;
    }
    return jobFolder + "/piece-" + std::to_string(job) + ".wav";
}

bool ofRenderSoundJoin(const ofRenderPlan& p, int pieces, long long framesDone, bool videoDone, std::string* error) {
    plan = &p;
    bool any = false;
    int r = 0;
    int c = 0;
    for (int i = 0; i < pieces && !any; i++) {
        SF_INFO info{};
        SNDFILE* f = sf_open(ofRenderSoundJobTrack(i).c_str(), SFM_READ, &info);
        if (f == nullptr) continue;
        any = true;
        r = info.samplerate;
        c = info.channels;
        sf_close(f);
    }
    bool ok = true;
    if (!ofRenderSoundWanted(p.options()) || (!any && p.options().audioPath.empty())) {
        ok = true;
    } else {
        if (!any) {
            r = 48000;
            c = 2;
        }
        rate = r;
        channels = c;
        const std::string& o = p.options().audioPath.empty() ? p.options().videoPath : p.options().audioPath;
        tempPath = tempBeside(o);
        SNDFILE* out = openTrack(tempPath, r, c, error);
        ok = out != nullptr;
        std::vector<float> buf(static_cast<std::size_t>(65536 * c));
        // Pieces in order, each exactly its frames' span; a piece that made
        // no sound, or whose job stopped early, is silence for what is missing.
        long long frame = 0;
        for (int i = 0; ok && i < pieces && frame < framesDone; i++) {
            const ofRenderPiece part = p.piece(i, pieces);
            const long long count = std::min(part.count, framesDone - frame);
            const long long want = frameStart(clipFrame(part.first + count)) - frameStart(clipFrame(part.first));
            SF_INFO info{};
            SNDFILE* f = sf_open(ofRenderSoundJobTrack(i).c_str(), SFM_READ, &info);
            long long done = 0;
            while (done < want) {
                const long long n = std::min<long long>(want - done, 65536);
                sf_count_t got = f != nullptr ? sf_readf_float(f, buf.data(), n) : 0;
                if (got < n) std::fill(buf.begin() + got * c, buf.begin() + n * c, 0.0f);
                if (sf_writef_float(out, buf.data(), n) != n) {
                    *error = std::string("cannot write the sound track: ") + sf_strerror(out);
                    ok = false;
                    break;
                }
                done += n;
            }
            if (f != nullptr) sf_close(f);
            frame += count;
        }
        if (out != nullptr) sf_close(out);
        if (ok) ok = deliver(any, videoDone, error);
        if (!ok) unlink(tempPath.c_str());
    }
    ofRenderSoundDiscardJobs();
    return ok;
}

void ofRenderSoundDiscardJobs() {
    if (jobFolder.empty()) return;
    // The jobs' files: piece-N.wav and piece-N.wav.part, whatever N.
    if (DIR* d = opendir(jobFolder.c_str())) {
        while (const dirent* e = readdir(d)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) {
                unlink((jobFolder + "/" + e->d_name).c_str());
            }
        }
        closedir(d);
    }
    rmdir(jobFolder.c_str());
    jobFolder.clear();
}
