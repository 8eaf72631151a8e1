// The render command: reads the options, makes the plan, checks the GL and
// the output folder, then renders in this process or forks the jobs and
// collects what they made. Touches the outputs named, stdout/stderr,
// signals, child processes and the window override.
#include "render/ofRenderCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/ofAppEGLWindow.h"
#include "app/ofAppRunner.h"
#include "render/ofPipeOutput.h"
#include "render/ofPngOutput.h"
#include "render/ofRenderFolder.h"
#include "render/ofRenderJobs.h"
#include "render/ofRenderOptions.h"
#include "render/ofRenderPieceTarget.h"
#include "render/ofRenderPlan.h"
#include "render/ofRenderProgress.h"
#include "render/ofRenderReport.h"
#include "render/ofRenderSketchSize.h"
#include "render/ofRenderSound.h"
#include "render/ofRenderStills.h"
#include "render/ofSplitVideoCollector.h"
#include "render/ofVideoOutput.h"
#include "utils/ofHeap.h"

namespace {

// Memory the parent of a split video may hold for jobs that render ahead of
// the encoder.
constexpr std::size_t kAheadBudgetBytes = 512u << 20;

// Kept for the rest of the process: the window renders from them and ends
// the process from its loop.
ofRenderOptions options;
std::unique_ptr<ofRenderPlan> plan;
ofRenderPieceTarget* target = nullptr;
ofAppEGLWindow* window = nullptr;

// A sketch that calls exit() ends the process before the target finishes.
void onExit() {
    if (target == nullptr) return;
    const int status = target->endedEarly();
    if (status >= 0) _exit(status);
}

// The output's folder, before anything is drawn: a PNG folder is created
// when missing; a video's folder must exist and be writable.
bool prepareOutput(std::string* error) {
    if (!ofRenderSoundPrepare(options, error)) return false;
    if (options.mode == OF_RENDER_STILLS || options.mode == OF_RENDER_FRAMES) {
        return ofRenderPrepareFolder(plan->outputFolder(), error);
    }
    if (options.mode == OF_RENDER_VIDEO && access(plan->outputFolder().c_str(), W_OK) != 0) {
        *error = "cannot write in " + plan->outputFolder() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

// The output of one process: PNG files, the video, the pipe to the parent
// of a split video, or none (--null).
std::unique_ptr<ofRenderOutput> makeOutput(ofRenderPiece piece, int pieces, bool inJob, int pipeFd) {
    switch (options.mode) {
        case OF_RENDER_STILLS:
            if (ofRenderStills::wanted(options)) return nullptr;  // written by the target itself
            [[fallthrough]];
        case OF_RENDER_FRAMES: {
            // Compression is the slow part; spread it over this piece's share
            // of the cores.
            const long cores = sysconf(_SC_NPROCESSORS_ONLN);
            long writers = (cores > 0 ? cores : 1) / pieces;
            if (writers < 1) writers = 1;
            if (writers > 8) writers = 8;
            return std::unique_ptr<ofRenderOutput>(new ofPngOutput(*plan, piece, static_cast<int>(writers), !inJob));
        }
        case OF_RENDER_VIDEO:
            if (inJob) return std::unique_ptr<ofRenderOutput>(new ofPipeOutput(pipeFd));
            return ofMakeVideoOutput(options.videoPath);
        case OF_RENDER_NULL:
        case OF_RENDER_NO_MODE: break;
    }
    return nullptr;
}

// The picture's pixels per sketch pixel: --scale, or what --paper fits.
int pictureScale() {
    if (!options.paper.empty()) return ofRenderPaperScale(options, options.width, options.height);
    return options.scale;
}

// Creates the offscreen window for this process and checks the size against
// what its context supports. Returns 0, or the exit status after a message.
int createWindow(ofRenderTarget* renderTarget) {
    window = new ofAppEGLWindow(renderTarget, options.width, options.height);
    if (options.format == OF_RENDER_FORMAT_PNG) window->setPictureScale(pictureScale(), options.tile);
    std::string error;
    if (window->createContext(&error)) return 0;
    delete window;
    window = nullptr;
    // Too large a size is the user's mistake, not a failure: a small context
    // tells which it was.
    ofAppEGLWindow probe(renderTarget, 16, 16);
    std::string ignored;
    if (probe.createContext(&ignored) &&
        (options.width > probe.getMaxRenderWidth() || options.height > probe.getMaxRenderHeight())) {
        ofRenderFail("--size " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                     " is beyond this GL's limit of " + std::to_string(probe.getMaxRenderWidth()) + "x" +
                     std::to_string(probe.getMaxRenderHeight()) + " (see --help)");
        return 2;
    }
    ofRenderFail("cannot render: " + error);
    return 1;
}

// A child that makes a context only to check it, before anything is
// written, so that an unusable GL or a size beyond it fails cleanly.
int probeContext() {
    const pid_t pid = fork();
    if (pid < 0) {
        ofRenderSay(std::string("cannot start a job: ") + std::strerror(errno));
        return 1;
    }
    if (pid == 0) {
        ofRenderPieceTarget none(*plan, 0, ofRenderPiece(), nullptr, true);
        _exit(createWindow(&none));
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Renders in this process from here: the window, the output, the exit hook.
// Returns -1 (run the sketch's main) or the exit status after a message.
int renderHere(int piece, int pieces, bool inJob, int pipeFd) {
    const ofRenderPiece part = plan->piece(piece, pieces);
    target = new ofRenderPieceTarget(*plan, piece, part, makeOutput(part, pieces, inJob, pipeFd), inJob);
    if (ofRenderStills::wanted(options)) target->setStills(new ofRenderStills(*plan, part, !inJob));
    int status = createWindow(target);
    std::string error;
    if (status == 0 && !inJob && !prepareOutput(&error)) {
        ofRenderSay(error);
        status = 1;
    }
    if (status == 0 && !target->open(&error)) {
        ofRenderFail(error);
        status = 1;
    }
    if (status != 0) {
        delete target;
        target = nullptr;
        return status;
    }
    std::atexit(onExit);
    ofSetWindowOverride(window);
    ofRenderSoundBegin(*plan, part, inJob && ofRenderSoundWanted(options) ? ofRenderSoundJobTrack(piece) : "");
    return -1;
}

// Of the jobs that failed, the one that said why first: the others often
// fail of the same cause, or of being stopped because of it.
const ofJobEnd& firstCause(const ofRenderJobs::Outcome& outcome) {
    const int owner = ofRenderJobFailureOwner();
    if (owner >= 0) {
        const ofJobEnd& end = outcome.ends[static_cast<std::size_t>(owner)];
        if (end.signaled || end.code != 0) return end;
    }
    return outcome.failure;
}

// The line for a job that failed: its own, or how it ended. A job stopped
// on its own says only that: its own line (an output given up on after
// the interrupt) tells what followed, not the cause.
std::string jobFailureLine(const ofJobEnd& end, int pieces) {
    std::string own = ofRenderJobFailure(end.job);
    if (!own.empty() && !end.signaled && end.code != 130) return own;
    const ofRenderPiece p = plan->piece(end.job, pieces);
    std::string line = "job " + std::to_string(end.job + 1) + " of " + std::to_string(pieces) + " (frames " +
                       std::to_string(p.first) + " to " + std::to_string(p.first + p.count - 1) + ") ";
    if (!end.signaled && end.code == 0) return line + "ended before its frames were done";
    return line + ofDescribeJobEnd(end);
}

// The parent of a split PNG or --null run: waits, then prints every path,
// or the rate of all the jobs together.
int collectFiles(ofRenderJobs& jobs, int pieces, std::chrono::steady_clock::time_point began) {
    ofRenderProgressLine line;
    line.start(plan->frameCount());
    const ofRenderJobs::Outcome outcome = jobs.waitAll();
    line.stop();
    if (outcome.failure.job >= 0) {
        ofRenderSoundDiscardJobs();
        ofRenderSay(jobFailureLine(firstCause(outcome), pieces));
        return 1;
    }
    if (outcome.interrupted || ofRenderInterrupted()) {
        ofRenderSoundDiscardJobs();
        ofRenderSay("interrupted after " + std::to_string(ofRenderProgressDone()) + " of " +
                    std::to_string(plan->frameCount()) + " frames");
        return 130;
    }
    std::string error;
    if (!ofRenderSoundJoin(*plan, pieces, plan->frameCount(), false, &error)) {
        ofRenderSay(error);
        return 1;
    }
    if (options.mode == OF_RENDER_NULL) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ofRenderSay(ofRenderRateLine(plan->frameCount(), seconds));
    } else {
        for (long long n = 0; n < plan->frameCount(); n++) ofRenderPrintPath(plan->pngPath(n));
    }
    if (!options.audioPath.empty()) ofRenderPrintPath(options.audioPath);
    return 0;
}

// The parent of a split video: the jobs' frames go to the one encoder in order.
int collectVideo(ofRenderJobs& jobs, int pieces) {
    jobs.closeWriteEnds();
    std::string error;
    std::unique_ptr<ofVideoOutput> video = ofMakeVideoOutput(options.videoPath);
    ofRenderOutputSettings settings;
    settings.path = options.videoPath;
    settings.width = options.width;
    settings.height = options.height;
    settings.fpsNumerator = plan->fpsNumerator();
    settings.fpsDenominator = plan->fpsDenominator();
    if (!video->open(settings, &error)) {
        ofRenderSay(error);
        jobs.stopAll();
        jobs.waitAll();
        return 1;
    }
    std::vector<int> readFds;
    readFds.reserve(static_cast<std::size_t>(pieces));
    for (int i = 0; i < pieces; i++) readFds.push_back(jobs.readFd(i));
    ofFrameQueue queue;
    if (!queue.start(video.get(), options.width, options.height, OF_PIXELS_RGBA8, 3, 1, kFrameQueueBudgetBytes,
                     &error)) {
        video->abort();
        ofRenderSoundDiscardJobs();
        ofRenderSay(error);
        jobs.stopAll();
        jobs.waitAll();
        return 1;
    }
    queue.watchInterrupt(ofRenderInterruptFlag());
    ofSplitVideoCollector collector(*plan, pieces, readFds, kAheadBudgetBytes);
    ofRenderProgressLine line;
    line.start(plan->frameCount());
    ofSplitVideoCollector::Result fed = collector.collect(&queue, &error);
    if (!fed.complete || !fed.outputOk) jobs.stopAll();
    std::string written;
    if (!queue.finish(&written, video->stallMillis())) {
        if (queue.stuck()) {
            // The encoder takes no frames: its writer thread cannot be
            // joined, so the process ends here; the jobs die with it.
            line.stop();
            jobs.stopAll();
            video->abort();
            ofRenderSoundDiscardJobs();
            ofRenderSay("interrupted: the encoder took no frame after the interrupt; nothing written");
            _exit(130);
        }
        fed.outputOk = false;
        error = written;
    }
    fed.fed = video->framesWritten();
    const ofRenderJobs::Outcome outcome = jobs.waitAll();
    line.stop();
    if (!fed.outputOk) {
        video->abort();
        ofRenderSoundDiscardJobs();
        ofRenderSay(error);
        return ofRenderInterrupted() ? 130 : 1;
    }
    if (outcome.failure.job >= 0 || fed.shortPiece >= 0) {
        video->abort();
        ofRenderSoundDiscardJobs();
        // The job whose frames stopped coming is the cause; the others were
        // stopped because of it.
        const ofJobEnd& cause =
            fed.shortPiece >= 0 ? outcome.ends[static_cast<std::size_t>(fed.shortPiece)] : firstCause(outcome);
        ofRenderSay(jobFailureLine(cause, pieces));
        return 1;
    }
    if (fed.fed == 0) {
        video->abort();
        ofRenderSoundDiscardJobs();
        ofRenderSay("interrupted before the first frame: nothing written");
        return 130;
    }
    if (!video->finish(&error)) {
        video->abort();
        ofRenderSoundDiscardJobs();
        ofRenderSay(error);
        return ofRenderInterrupted() ? 130 : 1;
    }
    // The pieces' sound, joined in order, for the frames the video holds.
    if (!ofRenderSoundJoin(*plan, pieces, fed.fed, true, &error)) {
        ofRenderSay(error);
        return 1;
    }
    ofRenderPrintPath(options.videoPath);
    if (!options.audioPath.empty()) ofRenderPrintPath(options.audioPath);
    if (!fed.complete) {
        ofRenderSay("interrupted: " + options.videoPath + " holds " + std::to_string(fed.fed) + " of " +
                    std::to_string(plan->frameCount()) + " frames");
        return 130;
    }
    return 0;
}

}  // namespace

int ofRenderCommandStart(int argc, char** argv, int (*sketchMain)(int, char**)) {
    // Before anything opens a file: a descriptor 0 to 2 left closed by the
    // caller would be the next file opened (a PNG's temporary), and every
    // print to it would land inside that file.
    for (int fd = 0; fd <= 2; fd++) {
        if (fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
            const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            if (opened >= 0 && opened != fd) {
                dup2(opened, fd);
                close(opened);
            }
        }
    }
    ofKeepFreedHeap();  // the parent of several jobs never reaches ofSetupOpenGL

    std::string program = argc > 0 && argv[0] != nullptr ? argv[0] : "render";
    const std::size_t slash = program.find_last_of('/');
    if (slash != std::string::npos) program = program.substr(slash + 1);
    ofRenderSetProgram(program);

    std::string error;
    if (!ofParseRenderOptions(argc, argv, &options, &error)) {
        ofRenderSay(error + " (see --help)");
        return 2;
    }
    if (options.help) {
        const std::string text = ofRenderUsage(program);
        (void)!write(1, text.data(), text.size());
        return 0;
    }
    if (options.rendererGiven) ofPickRendererKind(options.renderer);
    // The sketch draws in pixels of the size it asks for: without --size,
    // render at that size.
    if (!options.sizeGiven && sketchMain != nullptr) {
        int w = 0;
        int h = 0;
        if (ofRenderAskSketchSize(sketchMain, argc, argv, &w, &h, &error)) {
            if (w <= 0 || h <= 0 || w > (1 << 20) || h > (1 << 20)) {
                ofRenderSay("the sketch asks for a " + std::to_string(w) + "x" + std::to_string(h) +
                            " window; give --size (see --help)");
                return 2;
            }
            options.width = w;
            options.height = h;
        } else if (!error.empty()) {
            ofRenderSay(error);
            return 1;
        }
        if (!ofCheckRenderSize(options, &error)) {
            ofRenderSay(error + " (see --help)");
            return 2;
        }
    }
    // A picture's size is known with the sketch's: check it as an option.
    if (ofRenderStills::wanted(options)) {
        const int k = pictureScale();
        const long long pw = static_cast<long long>(options.width) * k;
        const long long ph = static_cast<long long>(options.height) * k;
        if (k < 1) {
            ofRenderSay("the " + std::to_string(options.width) + "x" + std::to_string(options.height) +
                        " sketch does not fit " + options.paper + " at this --dpi even at its own size (see --help)");
            return 2;
        }
        if (pw > 1000000 || ph > 1000000) {
            ofRenderSay("a picture of " + std::to_string(pw) + "x" + std::to_string(ph) +
                        " pixels is more than 1000000 a side (see --help)");
            return 2;
        }
    }
    plan.reset(new ofRenderPlan(options, argc > 0 && argv[0] != nullptr ? ofRenderSketchName(program) : "sketch"));

    // The sketch's own prints go to stderr: stdout carries only paths.
    ofRenderKeepStdoutForPaths();
    ofRenderInstallInterrupts();

    const int pieces = plan->jobCount();
    if (!ofRenderProgressCreate(pieces) || !ofRenderShareFailures(pieces)) {
        ofRenderSay(std::string("cannot share progress between jobs: ") + std::strerror(errno));
        return 1;
    }

    // One process: this one renders everything.
    if (pieces == 1) return renderHere(0, 1, false, -1);

    // Several jobs: check the GL once, prepare the outputs, then fork.
    const int probe = probeContext();
    if (probe != 0) return probe;
    if (!prepareOutput(&error)) {
        ofRenderSay(error);
        return 1;
    }
    if (options.mode == OF_RENDER_VIDEO && ofFindFfmpeg().empty()) {
        ofRenderSay("ffmpeg not found on PATH: install the Debian package ffmpeg");
        return 1;
    }
    const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
    // The folder of the jobs' sound tracks, made before they fork.
    if (ofRenderSoundWanted(options)) (void)ofRenderSoundJobTrack(0);
    ofRenderJobs jobs;
    if (options.mode == OF_RENDER_VIDEO && !jobs.makePipes(pieces, &error)) {
        ofRenderSay(error);
        return 1;
    }
    for (int i = 0; i < pieces; i++) {
        bool isChild = false;
        if (!jobs.spawn(i, &isChild, &error)) {
            ofRenderSay(error);
            return 1;
        }
        if (isChild) {
            const ofRenderPiece p = plan->piece(i, pieces);
            ofRenderBecomeJob(i, "job " + std::to_string(i + 1) + " of " + std::to_string(pieces) + " (frames " +
                                     std::to_string(p.first) + " to " + std::to_string(p.first + p.count - 1) + "): ");
            const int status = renderHere(i, pieces, true, options.mode == OF_RENDER_VIDEO ? jobs.writeFd(i) : -1);
            if (status >= 0) _exit(status);
            return -1;
        }
    }
    return options.mode == OF_RENDER_VIDEO ? collectVideo(jobs, pieces) : collectFiles(jobs, pieces, began);
}
