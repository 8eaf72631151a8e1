// Whole-file decoding through libsndfile, which reads WAV, FLAC, Ogg Vorbis
// and MP3 (the last through libmpg123). Touches the file named.
#include "sound/ofSoundFile.h"

#include <sndfile.h>

#include <unistd.h>

#include <cstring>
#include <new>

bool ofSoundFileRead(const std::string& path, ofSoundFileData* data, std::string* error) {
    if (access(path.c_str(), R_OK) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        *error = std::string("not a sound file that can be read (") + sf_strerror(nullptr) + ")";
        return false;
    }
    // A WAV or AIFF cut short opens with its length fitted to what is
    // there; libsndfile's log says the data chunk "should be" shorter.
    char log[2048];
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    for (const char* line = log; line != nullptr && *line != 0;) {
        const char* end = std::strchr(line, '\n');
        const std::string text(line, end != nullptr ? static_cast<std::size_t>(end - line) : std::strlen(line));
        if ((text.rfind("data", 0) == 0 || text.rfind("SSND", 0) == 0) &&
            text.find("(should be") != std::string::npos) {
            sf_close(file);
            *error = "truncated: " + text;
            return false;
        }
        line = end != nullptr ? end + 1 : nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        *error = "no sound in it";
        return false;
    }
    // MP3 and some Ogg files give no length up front (frames 0 or the
    // largest value): those are read in pieces until they end.
    const bool lengthKnown = info.frames > 0 && info.frames < (std::int64_t(1) << 40);
    if (lengthKnown && info.frames * info.channels > kMaxSoundFileSamples) {
        sf_close(file);
        *error = "too long to load (" + std::to_string(info.frames / info.samplerate) + " s)";
        return false;
    }
    ofSoundFileData out;
    out.channels = info.channels;
    out.sampleRate = info.samplerate;
    try {
        if (lengthKnown) {
            out.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
            const sf_count_t got = sf_readf_float(file, out.samples.data(), info.frames);
            if (got != info.frames) {
                sf_close(file);
                *error = "truncated: " + std::to_string(got) + " of " + std::to_string(info.frames) + " frames";
                return false;
            }
        } else {
            constexpr sf_count_t kPiece = 65536;
            for (;;) {
                const std::size_t at = out.samples.size();
                if (static_cast<std::int64_t>(at) + kPiece * info.channels > kMaxSoundFileSamples) {
                    sf_close(file);
                    *error = "too long to load";
                    return false;
                }
                out.samples.resize(at + static_cast<std::size_t>(kPiece * info.channels));
                const sf_count_t got = sf_readf_float(file, out.samples.data() + at, kPiece);
                out.samples.resize(at + static_cast<std::size_t>(got * info.channels));
                if (got < kPiece) break;
            }
        }
    } catch (const std::bad_alloc&) {
        sf_close(file);
        *error = "not enough memory to load it";
        return false;
    }
    // A decoder that met damaged data says so here.
    const int err = sf_error(file);
    sf_close(file);
    if (err != SF_ERR_NO_ERROR) {
        *error = sf_error_number(err);
        return false;
    }
    out.frames = static_cast<std::int64_t>(out.samples.size()) / out.channels;
    if (out.frames == 0) {
        *error = "no sound in it";
        return false;
    }
    *data = std::move(out);
    return true;
}
