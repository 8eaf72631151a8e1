// The split-video collector: one reader thread per job into a ring of frame
// buffers, the feeding loop in piece order, waits that look at the interrupt
// flag. Touches the pipes, its threads and the output.
#include "render/ofSplitVideoCollector.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

#include "render/ofRenderJobs.h"

// Frames of one job, read ahead into a ring of buffers.
class ofSplitVideoCollector::Stream {
public:
    // Takes over readFd. When the ring cannot be allocated the descriptor is closed and no thread
    // exists, so a later join does nothing.
    bool start(int readFd, std::size_t bytes, int slotCount, long long frames, int piece,
               std::atomic<int>* firstShort) {
        fd = readFd;
        index = piece;
        shortPiece = firstShort;
        frameBytes = bytes;
        slots = slotCount;
        expected = frames;
        try {
            storage.assign(frameBytes * static_cast<std::size_t>(slots), 0);
        } catch (const std::bad_alloc&) {
            shutdownFd();
            return false;
        }
        // Started last, because the reader uses the fields set above without taking the lock.
        thread = std::thread([this] { readLoop(); });
        return true;
    }

    // The next frame, or nullptr when the job ended without it or on an
    // interrupt.
    const unsigned char* next() {
        // The returned buffer stays valid until the following call, which is what hands it back to
        // the reader.
        std::unique_lock<std::mutex> lock(mutex);
        if (taken) {
            // The previous frame has been used: its buffer is free again.
            head = (head + 1) % slots;
            ready--;
            taken = false;
            changed.notify_all();
        }
        // Frames already in the ring are still handed out after the reader has ended; only an
        // empty ring then gives nullptr.
        while (ready == 0 && !ended) {
            if (ofRenderInterrupted()) return nullptr;
            // The interrupt flag does not notify this condition, so the wait wakes every 20 ms to
            // look at it.
            changed.wait_for(lock, std::chrono::milliseconds(20));
        }
        if (ready == 0) return nullptr;
        taken = true;
        return storage.data() + frameBytes * static_cast<std::size_t>(head);
    }

    // May be called again: once joined, the thread is no longer joinable.
    void join() {
        if (!thread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Set before the pipe is closed, so that a read cut off by our own shutdown is not
            // recorded as a short piece.
            stopping = true;
        }
        changed.notify_all();
        // The job may still be writing: closing our end lets it fail, and
        // ends our read.
        shutdownFd();
        thread.join();
    }

    void shutdownFd() {
        if (fd >= 0) close(fd);
        fd = -1;
    }

private:
    void readLoop() {
        const int in = fd;
        for (long long n = 0; n < expected; n++) {
            std::size_t slot = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                // A frame in use by the consumer still counts in ready, so its buffer cannot be
                // overwritten. With a single slot the reader waits until next is called again.
                changed.wait(lock, [this] { return ready < slots || stopping; });
                if (stopping) break;
                // The first free slot after the unread ones: with 4 slots, head 3 and ready 2,
                // frames sit in 3 and 0, and this gives 1.
                slot = static_cast<std::size_t>((head + ready) % slots);
            }
            // Filled without the lock, so the consumer can go on meanwhile. The slot is not
            // counted in ready until it is full, and next moves head up as it takes ready down, so
            // their sum still points here.
            unsigned char* dst = storage.data() + frameBytes * slot;
            std::size_t got = 0;
            // A pipe may return less than was asked for, so a frame is gathered over several
            // reads.
            while (got < frameBytes) {
                const ssize_t r = read(in, dst + got, frameBytes - got);
                if (r < 0 && errno == EINTR) continue;
                if (r <= 0) break;
                got += static_cast<std::size_t>(r);
            }
            if (got < frameBytes) {
                // The job ended before its frames: told at once, whichever
                // piece is being fed, so that the others stop now.
                std::lock_guard<std::mutex> lock(mutex);
                if (!stopping) {
                    int none = -1;
                    // Succeeds only while the value is still -1, so the first job to fall short is
                    // kept and later ones do not replace it.
                    shortPiece->compare_exchange_strong(none, index);
                }
                break;
            }
            std::lock_guard<std::mutex> lock(mutex);
            ready++;
            changed.notify_all();
        }
        std::lock_guard<std::mutex> lock(mutex);
        // Reached by each way out of the loop, so that next does not wait for a frame that will
        // not come.
        ended = true;
        changed.notify_all();
    }

    int fd = -1;
    int index = 0;
    std::atomic<int>* shortPiece = nullptr;
    std::size_t frameBytes = 0;
    int slots = 1;
    long long expected = 0;
    std::vector<unsigned char> storage;
    int head = 0;
    int ready = 0;
    bool taken = false;
    bool ended = false;
    bool stopping = false;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable changed;
};

ofSplitVideoCollector::ofSplitVideoCollector(const ofRenderPlan& renderPlan, int pieceCount, std::vector<int> readFds,
                                             std::size_t budgetBytes)
    : plan(renderPlan), pieces(pieceCount), fds(std::move(readFds)), budget(budgetBytes) {}

ofSplitVideoCollector::~ofSplitVideoCollector() {
    for (auto& s : streams) s->join();
}

ofSplitVideoCollector::Result ofSplitVideoCollector::collect(ofFrameQueue* queue, std::string* error) {
    Result result;
    const std::size_t frameBytes = ofFrameBytes(plan.options().width, plan.options().height, OF_PIXELS_RGBA8);
    for (int i = 0; i < pieces; i++) {
        const ofRenderPiece p = plan.piece(i, pieces);
        // The budget is shared evenly: 256 MiB over 4 pieces with 8 MiB frames gives 8 slots each.
        // At least one slot is used even if that exceeds the budget, and no more than the piece
        // has frames.
        long long slots = static_cast<long long>(budget / (frameBytes * static_cast<std::size_t>(pieces)));
        if (slots < 1) slots = 1;
        if (slots > p.count) slots = p.count;
        streams.emplace_back(new Stream());
        // Every reader starts before the first frame is fed, so later jobs can fill their rings
        // while piece 0 goes out.
        if (!streams.back()->start(fds[static_cast<std::size_t>(i)], frameBytes, static_cast<int>(slots), p.count, i,
                                   &firstShort)) {
            *error =
                "out of memory for the jobs' frames (" + std::to_string((frameBytes * slots) >> 20) + " MiB a job)";
            result.outputOk = false;
            for (auto& s : streams) s->join();
            return result;
        }
    }
    result.complete = true;
    // Pieces are fed one after another, which keeps the output in frame order although the jobs
    // run side by side.
    for (int i = 0; i < pieces && result.complete && result.outputOk; i++) {
        const ofRenderPiece p = plan.piece(i, pieces);
        for (long long n = 0; n < p.count; n++) {
            const unsigned char* pixels =
                firstShort.load() >= 0 ? nullptr : streams[static_cast<std::size_t>(i)]->next();
            // Either a job fell short or an interrupt came; on an interrupt shortPiece stays -1,
            // so no job is blamed.
            if (pixels == nullptr) {
                result.complete = false;
                if (!ofRenderInterrupted()) result.shortPiece = firstShort.load() >= 0 ? firstShort.load() : i;
                break;
            }
            // n counts within the piece: with first at 30, n 5 is queued as frame 35.
            if (!queue->push(static_cast<int>(p.first + n), pixels)) {
                // A refused frame during an interrupt means an incomplete video, not a failed
                // output.
                if (ofRenderInterrupted()) {
                    result.complete = false;
                } else {
                    result.outputOk = false;
                }
                // Leaves this piece only; the flag just cleared ends the outer loop.
                break;
            }
            result.fed++;
        }
    }
    // Also done after an early stop: readers waiting on a full ring are released, and jobs still
    // writing lose their pipe.
    for (auto& s : streams) s->join();
    return result;
}
