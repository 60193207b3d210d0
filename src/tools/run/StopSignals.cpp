#include "tools/run/StopSignals.h"

#include <pthread.h>

namespace kelp::tools {

StopSignals::StopSignals(std::initializer_list<int> signals) {
    sigemptyset(&m_stops);
    for (int s : signals) sigaddset(&m_stops, s);
    pthread_sigmask(SIG_BLOCK, &m_stops, &m_before);
}

StopSignals::~StopSignals() { pthread_sigmask(SIG_SETMASK, &m_before, nullptr); }

int StopSignals::take(int waitMs) const {
    timespec wait{waitMs / 1000, (waitMs % 1000) * 1'000'000L};
    int s = sigtimedwait(&m_stops, nullptr, &wait);
    return s > 0 ? s : 0;
}

} // namespace kelp::tools
