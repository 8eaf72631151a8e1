// The piece target: frames through the bounded queue into the output, the
// statuses of every ending (done, failed, interrupted, ended early), the
// rate of --null. Touches the output, the queue's threads and stderr.
#include "render/ofRenderPieceTarget.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "render/ofRenderJobs.h"
#include "render/ofRenderReport.h"
#include "render/ofRenderSound.h"
#include "render/ofVideoOutput.h"
#include "utils/ofFixedStepClock.h"

namespace {

std::string framesText(long long done, long long total) {
    return std::to_string(done) + " of " + std::to_string(total) + " frames";
}

}  // namespace

// With --replay, pairs each still of this piece with its frame and sorts by frame, since frames
// are drawn in ascending order while times may be typed in any. Times 2 and 0.5 at 30 fps become
// (15, 1), (60, 0). Without --replay the list stays empty, which other methods use as their test.
ofRenderPieceTarget::ofRenderPieceTarget(const ofRenderPlan& renderPlan, int index, ofRenderPiece part,
                                         std::unique_ptr<ofRenderOutput> out, bool job)
    : plan(renderPlan), pieceIndex(index), piece(part), output(std::move(out)), inJob(job) {
    const ofRenderOptions& o = plan.options();
    if (!o.replay) return;
    for (long long n = 0; n < piece.count; n++) {
        replayOrder.emplace_back(o.atFrames[static_cast<std::size_t>(piece.first + n)], static_cast<int>(n));
    }
    std::sort(replayOrder.begin(), replayOrder.end());
}

int ofRenderPieceTarget::frameCount() {
    if (!plan.options().replay) return static_cast<int>(piece.count);
    // Replay has to draw up to the last wanted frame: if that is frame 60, 61 frames. replayFrames
    // limits the number so that the sum fits an int.
    return replayOrder.empty() ? 0 : static_cast<int>(replayOrder.back().first + 1);
}

long long ofRenderPieceTarget::frameMillis(int index) {
    if (!plan.options().replay) return plan.frameMillis(piece.first + index);
    // The start is 0 and not --from, which --at refuses. piece.first is left out because it counts
    // stills here, not drawn frames.
    return ofFixedStepMillis(0, index, plan.fpsNumerator(), plan.fpsDenominator());
}

ofExactTime ofRenderPieceTarget::frameTime(int index) {
    if (!plan.options().replay) return plan.frameTime(piece.first + index);
    // Replayed frames run from the start at the rate: index / fps seconds.
    ofExactTime t;
    t.num = static_cast<long long>(index) * plan.fpsDenominator();
    t.den = plan.fpsNumerator();
    return t;
}

bool ofRenderPieceTarget::wantsFrame(int index) {
    if (!plan.options().replay) return true;
    // True only for the frame of the next still. replayNext moves on in receiveFrame or
    // receiveBand, so frames have to be asked for in ascending order, and a wanted frame that is
    // never received would block the later ones.
    return replayNext < replayOrder.size() && replayOrder[replayNext].first == index;
}

bool ofRenderPieceTarget::goOn() {
    return !ofRenderInterrupted();
}

// With --replay this reads the current entry, so it is valid only for a frame that wantsFrame
// accepted, and before replayNext advances.
int ofRenderPieceTarget::stillOf(int index) const {
    if (replayOrder.empty()) return index;
    return replayOrder[replayNext].second;
}

ofRenderPieceTarget::~ofRenderPieceTarget() {
    // Covers a target destroyed without finish or abandon. Both set finished, which keeps an
    // output that has been completed from being aborted here.
    if (opened && !finished && output) output->abort();
    ofRenderSoundAbort();
    ofRenderSoundAbort();
}

bool ofRenderPieceTarget::open(std::string* error) {
    if (output) {
        ofRenderOutputSettings settings;
        settings.path = plan.options().mode == OF_RENDER_VIDEO ? plan.options().videoPath : plan.outputFolder();
        settings.width = plan.options().width;
        settings.height = plan.options().height;
        settings.format = pixelFormat();
        settings.fpsNumerator = plan.fpsNumerator();
        settings.fpsDenominator = plan.fpsDenominator();
        if (!output->open(settings, error)) return false;
        opened = true;
        const int writers = output->writerCount();
        if (!queue.start(output.get(), settings.width, settings.height, settings.format, writers * 2 + 1, writers,
                         kFrameQueueBudgetBytes, error)) {
            // The output is already open at this point, so it is undone here; clearing opened
            // keeps the destructor from aborting it a second time.
            output->abort();
            ofRenderSoundAbort();
            opened = false;
            return false;
        }
        queue.watchInterrupt(ofRenderInterruptFlag());
    }
    if (stills) stills->start();
    // Taken after the output is open, so the rate printed for --null leaves out the setup.
    began = std::chrono::steady_clock::now();
    if (!inJob) progressLine.start(piece.count);
    return true;
}

bool ofRenderPieceTarget::receiveFrame(int index, const unsigned char* pixels, int width, int height) {
    if (ofRenderInterrupted()) return false;
    const int still = stillOf(index);
    if (output && !queue.push(still, pixels)) return false;
    if (stills && !stills->frameDrawn(still, pixels, width, height, &stillsError)) return false;
    // Advances only after the still has been handed over, because stillOf reads the same entry.
    // received follows later, so a frame whose sound failed is not counted.
    if (!replayOrder.empty()) replayNext++;
    std::string soundError;
    if (!ofRenderSoundFrame(index, &soundError)) {
        ofRenderFail(soundError);
        return false;
    }
    received++;
    ofRenderProgressAdd(pieceIndex);
    return true;
}

bool ofRenderPieceTarget::receiveBand(int index, const unsigned char* rgba, int y, int rows, int pictureW,
                                      int pictureH) {
    if (ofRenderInterrupted() || !stills) return false;
    if (!stills->bandDrawn(stillOf(index), rgba, y, rows, pictureW, pictureH, &stillsError)) return false;
    // The band that reaches the bottom completes the picture: with 2000 rows in bands of 512, the
    // last has y 1536 and 464 rows. Until then replayNext stays put, so that each band goes to the
    // same still. The bottom band therefore has to come last.
    if (y + rows == pictureH) {
        if (!replayOrder.empty()) replayNext++;
        received++;
        ofRenderProgressAdd(pieceIndex);
    }
    return true;
}

int ofRenderPieceTarget::finish(int framesDone) {
    // The sound track failed and said why: nothing more to say.
    if (ofRenderSoundFailed()) {
        // Has to run before finished is set below, because abandon does nothing once it is.
        abandon();
        return 1;
    }
    finished = true;
    std::string error;
    if (stills) {
        progressLine.stop();
        // A recorded still error comes before the interrupt test, so a real failure gives status 1
        // even when an interrupt followed.
        if (!stillsError.empty()) {
            stills->abort();
            ofRenderFail(stillsError);
            return 1;
        }
        if (ofRenderInterrupted()) {
            stills->abort();
            if (!inJob) ofRenderSay("interrupted after " + framesText(framesDone, piece.count));
            return 130;
        }
        if (framesDone < piece.count) {
            stills->abort();
            ofRenderFail("stopped after " + framesText(framesDone, piece.count) + ": nothing written");
            return 1;
        }
        if (!stills->finish(&error)) {
            stills->abort();
            ofRenderFail(error);
            return 1;
        }
        return 0;
    }
    // The queue is ended before the output is finished or aborted, as its writer threads may still
    // be calling writeFrame. Without an output there is nothing to wait for.
    const bool written = !output || queue.finish(&error, output->stallMillis());
    progressLine.stop();
    if (queue.stuck()) {
        // The output takes no frames (a stopped encoder, a hung disk): its
        // writer thread cannot be joined, so the process ends here.
        output->abort();
        ofRenderSoundAbort();
        ofRenderFail("interrupted: the output took no frame after the interrupt; nothing written");
        // _exit skips destructors and exit handlers, which might otherwise wait for the stuck
        // thread.
        _exit(130);
    }
    // Read once, so that the decisions below agree even if an interrupt arrives between them.
    const bool interrupted = ofRenderInterrupted();
    if (!written) {
        output->abort();
        ofRenderSoundAbort();
        // A job that its parent stops finds its pipe closed: that is the
        // parent's stop, not a cause of its own.
        if (inJob && interrupted) return 130;
        ofRenderFail(error);
        // An encoder given up on after an interrupt is the interrupt's end.
        return interrupted ? 130 : 1;
    }
    if (output && !interrupted && framesDone < piece.count) {
        // The window stopped before the last frame without an interrupt.
        output->abort();
        ofRenderSoundAbort();
        ofRenderFail("stopped after " + framesText(framesDone, piece.count) + ": nothing written");
        return 1;
    }
    // An interrupted video comes here too and is completed with the frames it has. A job's part
    // takes the general path below, which prints no path.
    if (plan.options().mode == OF_RENDER_VIDEO && !inJob) return finishVideo(framesDone);
    if (output && !output->finish(&error)) {
        output->abort();
        ofRenderSoundAbort();
        ofRenderFail(error);
        return 1;
    }
    if (!ofRenderSoundFinish(framesDone, false, &error)) {
        ofRenderFail(error);
        return 1;
    }
    if (interrupted) {
        if (!inJob) ofRenderSay("interrupted after " + framesText(framesDone, piece.count));
        return 130;
    }
    if (!output && !inJob) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        ofRenderSay(ofRenderRateLine(framesDone, seconds));
    }
    return 0;
}

int ofRenderPieceTarget::finishVideo(int framesDone) {
    std::string error;
    // Reached only after an interrupt, since finish has already refused a short clip without one.
    if (framesDone == 0) {
        output->abort();
        ofRenderSoundAbort();
        ofRenderSay("interrupted before the first frame: nothing written");
        return 130;
    }
    if (!output->finish(&error)) {
        output->abort();
        ofRenderSoundAbort();
        ofRenderFail(error);
        return ofRenderInterrupted() ? 130 : 1;
    }
    // The sound of the same frames, into the video and --audio.
    if (!ofRenderSoundFinish(framesDone, true, &error)) {
        ofRenderFail(error);
        return 1;
    }
    // Printed only once picture and sound are both complete, so a printed path stands for a
    // finished file.
    ofRenderPrintPath(plan.options().videoPath);
    if (!plan.options().audioPath.empty()) ofRenderPrintPath(plan.options().audioPath);
    if (ofRenderInterrupted()) {
        ofRenderSay("interrupted: " + plan.options().videoPath + " holds " + framesText(framesDone, piece.count));
        return 130;
    }
    return 0;
}

// Returns true only for the call that ends the target; after finish or an earlier abandon it
// returns false, which keeps endedEarly and fail from reporting twice.
bool ofRenderPieceTarget::abandon() {
    if (finished) return false;
    finished = true;
    if (output) {
        std::string ignored;
        // The queue is stopped before the abort, with a stall time of 0. Its error is dropped
        // because the caller reports the cause.
        queue.finish(&ignored, 0);
        output->abort();
        ofRenderSoundAbort();
    }
    ofRenderSoundAbort();
    progressLine.stop();
    return true;
}

int ofRenderPieceTarget::endedEarly() {
    // -1 tells the caller that the target had already ended, so there is no new status to use.
    if (!abandon()) return -1;
    // A PNG is whole once written; a video is not without its last frames.
    const bool video = plan.options().mode == OF_RENDER_VIDEO;
    ofRenderFail("the sketch ended the program after " + framesText(received, piece.count) +
                 (video || !output ? ": nothing written" : ": " + std::to_string(received) + " written"));
    return 1;
}

int ofRenderPieceTarget::fail(const std::string& reason) {
    // The status is 1 either way, but the reason is printed only if the target was still running.
    if (abandon()) ofRenderFail("cannot render: " + reason);
    return 1;
}
