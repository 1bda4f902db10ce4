#include "framework/EndSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace fw {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The signal handler only writes a byte here; the event loop reads it and runs the handler.
int notePipe[2] = {-1, -1};
// The signals whose handling the program took over.
bool takenOver[NSIG] = {};
QSocketNotifier* watch = nullptr;
std::function<void()> endHandler;

void NoteSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a note that has not been read.
    [[maybe_unused]] const ssize_t written = ::write(notePipe[1], &byte, 1);
    errno = savedErrno;
}

void ReadNotes() {
    char bytes[64];
    bool any = false;
    while (::read(notePipe[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any && endHandler)
        endHandler();
}

void EndAtOnceAgain() {
    watch = nullptr;
    for (int signal : kEndSignals)
        if (takenOver[signal])
            std::signal(signal, SIG_DFL);
}

} // namespace

void NoteEndSignals() {
    if (notePipe[0] >= 0 || ::pipe2(notePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kEndSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            takenOver[signal] = ::sigaction(signal, &action, nullptr) == 0;
    }
}

void OnEndSignal(std::function<void()> handler) {
    endHandler = std::move(handler);
    NoteEndSignals();
    if (watch || notePipe[0] < 0)
        return;
    watch = new QSocketNotifier(notePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(watch, &QSocketNotifier::activated, watch, ReadNotes);
    QObject::connect(watch, &QObject::destroyed, EndAtOnceAgain);
}

} // namespace fw
