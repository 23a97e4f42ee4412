#include "CliLineReader.h"

#include "DysStopSignals.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

bool TCliLineReader::ReadLine(QByteArray &ALine)
{
    for (;;) {
        const qsizetype end = FBuffer.indexOf('\n');
        if (end >= 0) {
            ALine = FBuffer.left(end);
            FBuffer.remove(0, end + 1);
            return true;
        }
        if (FEnd) {
            if (FBuffer.isEmpty())
                return false;
            ALine = std::exchange(FBuffer, QByteArray());
            return true;
        }
        if (!Fill())
            FEnd = true;
    }
}

// Waits for input or a stop request; appends what came. False at the end of the input.
bool TCliLineReader::Fill()
{
    pollfd fds[2] = {{FFd, POLLIN, 0}, {DysStopSignals::WakeDescriptor(), POLLIN, 0}};
    const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
    bool idleDone = false;
    for (;;) {
        DysStopSignals::Check();
        // Nothing waiting: what was written so far goes out before the wait.
        const int timeout = idleDone ? -1 : 0;
        const int ready = ::poll(fds, count, timeout);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            if (OnIdle)
                OnIdle();
            idleDone = true;
            continue;
        }
        if (ready < 0 || (fds[0].revents & POLLNVAL))
            break; // not a descriptor poll can wait on: read it plainly
        if (count == 2 && fds[1].revents)
            DysStopSignals::Check();
        if (fds[0].revents)
            break;
    }
    char chunk[65536];
    ssize_t n;
    do {
        n = ::read(FFd, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw MvException(QStringLiteral("Błąd odczytu danych wejściowych: %s"),
                          {QString::fromLocal8Bit(std::strerror(errno))});
    if (n == 0)
        return false;
    FBuffer.append(chunk, n);
    return true;
}
