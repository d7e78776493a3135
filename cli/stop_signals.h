#pragma once

namespace xc::cli {

// Whether Ctrl-C, a closed terminal or a termination request has asked the run to stop; long
// steps look at it between their units of work and leave nothing half made behind.
bool stopRequested();
// As shells report a program that a signal ended: 130 for Ctrl-C, 129 for a closed terminal.
int stoppedExitCode();

// While it lives, those signals only ask the run to stop, and writing to a vanished terminal or
// pipe reader does not end it before it has cleaned up.
class StopSignalGuard {
public:
    StopSignalGuard();
    ~StopSignalGuard();
    StopSignalGuard(const StopSignalGuard&) = delete;
    StopSignalGuard& operator=(const StopSignalGuard&) = delete;

private:
    static constexpr int signalCount = 3;  // SIGINT, SIGTERM, SIGHUP
    void (*m_previous[signalCount])(int);
    void (*m_previousPipe)(int);
};

}  // namespace xc::cli
