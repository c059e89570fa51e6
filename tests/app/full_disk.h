#pragma once

#include <csignal>
#include <sys/resource.h>

namespace velari::app::testing {

// A disk with no room left, for this process: the file-size limit is set to
// nothing, so every write to a file fails as on a full disk (EFBIG, with the
// signal that would end the process ignored), while reads, pipes and the
// terminal go on. Lifting it stands for space freed. Process-wide: a test
// either runs it in a child or keeps its checks until after makeRoom().
class FullDisk {
public:
    FullDisk()
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none { 0, m_before.rlim_max };
        m_full = setrlimit(RLIMIT_FSIZE, &none) == 0;
    }
    ~FullDisk()
    {
        makeRoom();
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Whether the limit could be set at all.
    [[nodiscard]] bool full() const { return m_full; }
    void makeRoom()
    {
        if (m_full) setrlimit(RLIMIT_FSIZE, &m_before);
        m_full = false;
    }

private:
    rlimit m_before {};
    void (*m_signal)(int) = SIG_DFL;
    bool m_full = false;
};

} // namespace velari::app::testing
