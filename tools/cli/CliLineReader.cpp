#include "CliLineReader.h"

#include "DysSafeFile.h"
#include "DysStopSignals.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

bool TCliLineReader::ReadLine(QByteArray &ALine)
{
    FTooLong = false;
    for (;;) {
        const qsizetype end = FBuffer.indexOf('\n', FScanned);
        if (end >= 0) {
            FTooLong = FSkipping || end - FStart > MaxLine;
            FSkipping = false;
            ALine = FTooLong ? QByteArray() : FBuffer.mid(FStart, end - FStart);
            Consume(end + 1);
            return true;
        }
        FScanned = FBuffer.size();
        if (FSkipping || FScanned - FStart > MaxLine) {
            // Too long already: what was read of it is dropped.
            FSkipping = true;
            FBuffer.clear();
            FStart = FScanned = 0;
        }
        if (FEnd) {
            if (FSkipping) {
                FSkipping = false;
                FTooLong = true;
                ALine.clear();
                return true;
            }
            if (FStart >= FBuffer.size())
                return false;
            ALine = FBuffer.mid(FStart);
            Consume(FBuffer.size());
            return true;
        }
        if (!Fill())
            FEnd = true;
    }
}

void TCliLineReader::Consume(qsizetype AEnd)
{
    FStart = FScanned = AEnd;
    // The used bytes go when they are all used or take most of the buffer: each byte is moved
    // at most once more.
    if (FStart == FBuffer.size() || FStart > FBuffer.size() / 2) {
        FBuffer.remove(0, FStart);
        FStart = FScanned = 0;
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
    char chunk[Chunk];
    ssize_t n;
    do {
        n = ::read(FFd, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw MvException(QStringLiteral("Błąd odczytu danych wejściowych: %1").arg(DysSafeFile::Reason(errno)));
    if (n == 0)
        return false;
    FBuffer.append(chunk, n);
    FMostBuffered = std::max(FMostBuffered, FBuffer.size());
    return true;
}
