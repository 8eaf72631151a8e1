// The test sound server and monitor recorder: pulseaudio and parec run as
// child processes. pulseaudio is told -n (no default configuration), so as
// root it runs in user mode like any user's, with only the modules named.
#include "tests/support/soundServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool answers(const std::string& server) {
    const std::string cmd = "PULSE_SERVER=" + server + " pactl info >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

}  // namespace

bool SoundServer::start(std::string* error) {
    char tmpl[] = "/tmp/rings-sound-XXXXXX";
    if (mkdtemp(tmpl) == nullptr) {
        *error = std::string("mkdtemp: ") + std::strerror(errno);
        return false;
    }
    folder = tmpl;
    socketPath = folder + "/native";
    const std::string server = "unix:" + socketPath;
    const std::string sink = "--load=module-null-sink sink_name=rings_null format=float32le rate=48000 channels=2";
    const std::string proto = "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath;
    const std::string log = folder + "/server.log";
    pid = fork();
    if (pid == 0) {
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execlp("pulseaudio", "pulseaudio", "--daemonize=no", "-n", "-F", "/dev/null", "--exit-idle-time=-1",
               "--disallow-exit", "--use-pid-file=no", "--system=no", "--disable-shm=no", "--log-target=stderr",
               // A loaded test machine must not make the server stop itself:
               // no CPU-time limiter, no real-time scheduling to lose.
               "--no-cpu-limit=yes", "--realtime=no", "--high-priority=no", sink.c_str(), proto.c_str(),
               static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) {
        *error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    for (int i = 0; i < 100; i++) {
        if (answers(server)) {
            setenv("PULSE_SERVER", server.c_str(), 1);
            // An idle null sink sleeps in blocks of up to two seconds and
            // takes a new stream only when it wakes; a record stream of low
            // latency on its monitor keeps it waking every few milliseconds,
            // as a sound card's clock would. The short sound played to the
            // end waits out the first long sleep.
            keeper = fork();
            if (keeper == 0) {
                const int null = open("/dev/null", O_WRONLY);
                if (null >= 0) dup2(null, 1);
                execlp("parec", "parec", "--device=rings_null.monitor", "--raw", "--latency-msec=5",
                       static_cast<char*>(nullptr));
                _exit(127);
            }
            const std::string warm = "head -c 9600 /dev/zero | PULSE_SERVER=" + server +
                                     " timeout 10 pacat --raw --format=s16le --rate=48000 --channels=2"
                                     " --latency-msec=20 >/dev/null 2>&1";
            if (std::system(warm.c_str()) != 0) {
                *error = "the null sink did not play (see " + log + ")";
                return false;
            }
            return true;
        }
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            *error = "pulseaudio ended at once (see " + log + ")";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    *error = "pulseaudio did not answer (see " + log + ")";
    return false;
}

void SoundServer::kill() {
    if (keeper > 0) {
        ::kill(keeper, SIGTERM);
        waitpid(keeper, nullptr, 0);
        keeper = -1;
    }
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

SoundServer::~SoundServer() {
    if (keeper > 0) {
        ::kill(keeper, SIGTERM);
        waitpid(keeper, nullptr, 0);
    }
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    if (!folder.empty()) std::system(("rm -rf " + folder).c_str());
}

bool MonitorRecorder::start(std::string* error) {
    // What an earlier test left queued in the server plays out first.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    int p[2];
    if (pipe(p) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid = fork();
    if (pid == 0) {
        dup2(p[1], 1);
        close(p[0]);
        close(p[1]);
        execlp("parec", "parec", "--device=rings_null.monitor", "--format=float32le", "--rate=48000", "--channels=2",
               "--raw", "--latency-msec=10", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(p[1]);
    fd = p[0];
    reader = std::thread([this] {
        char buf[65536];
        for (;;) {
            const ssize_t n = read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            bytes.insert(bytes.end(), buf, buf + n);
        }
    });
    // parec records once its stream is up; a short wait covers that.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return true;
}

std::vector<float> MonitorRecorder::stop() {
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    if (reader.joinable()) reader.join();
    if (fd >= 0) close(fd);
    fd = -1;
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

MonitorRecorder::~MonitorRecorder() {
    (void)stop();
}
