#pragma once

#include <csignal>
#include <sys/resource.h>

namespace xc::test {

// A full disk for as long as it lives: no file this process writes may grow past `bytes` (the
// write fails instead of the process being signalled). The limit before is put back at the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(long long bytes) : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int);
};

}  // namespace xc::test
