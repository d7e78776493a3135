#include "cli/stop_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace xc::cli {

namespace {

// The signal that asked the run to stop, 0 while none has.
std::atomic<int> stopSignal{0};

extern "C" void onStopSignal(int signal) { stopSignal.store(signal); }

constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};  // as many as StopSignalGuard keeps

}  // namespace

bool stopRequested() { return stopSignal.load() != 0; }

int stoppedExitCode() { return 128 + stopSignal.load(); }

StopSignalGuard::StopSignalGuard()
{
    static_assert(std::size(stopSignals) == signalCount);
    stopSignal.store(0);
    for (int i = 0; i < signalCount; ++i)
        m_previous[i] = std::signal(stopSignals[i], onStopSignal);
    m_previousPipe = std::signal(SIGPIPE, SIG_IGN);
}

StopSignalGuard::~StopSignalGuard()
{
    for (int i = 0; i < signalCount; ++i)
        std::signal(stopSignals[i], m_previous[i]);
    std::signal(SIGPIPE, m_previousPipe);
}

}  // namespace xc::cli
