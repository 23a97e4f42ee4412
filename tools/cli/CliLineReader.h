#pragma once
// Lines of a batch's input, read as they come (a pipe may deliver them slowly and stay open),
// so results are written while the input is still being produced and a stop request
// (Ctrl+C, SIGTERM) is noticed while waiting for more.
//
// The input is read once, front to back: each byte is looked at once, whatever the length of
// the lines. A line longer than MaxLine is not kept: its bytes are passed over up to its end
// and it is reported as too long, so no input (not even /dev/zero) makes the buffer grow
// without bound.

#include <QByteArray>
#include <functional>

class TCliLineReader {
public:
    static constexpr qsizetype MaxLine = 64 * 1024;
    // Bytes taken from the descriptor at a time.
    static constexpr qsizetype Chunk = 64 * 1024;
    // The most the reader ever holds: a line just short of MaxLine, a chunk read after it,
    // and used bytes of at most the same amount not yet moved out.
    static constexpr qsizetype MaxBuffered = 2 * (MaxLine + Chunk);

    // Reads from the open descriptor AFd (not closed here).
    explicit TCliLineReader(int AFd) : FFd(AFd) {}

    // Runs before the reader would wait for more input: the place to flush what was written.
    std::function<void()> OnIdle;

    // The next line without its "\n" (a last line without one counts); false at the end. A
    // line over MaxLine bytes comes back empty with TooLong() true. Raises EStopRequested when
    // a stop is asked for while waiting, MvException when the input cannot be read.
    bool ReadLine(QByteArray &ALine);
    // The line ReadLine gave last was too long and was passed over.
    bool TooLong() const { return FTooLong; }
    // The most bytes the reader held at once so far: what the input can make it keep, which
    // stays within MaxBuffered whatever the input.
    qsizetype MostBuffered() const { return FMostBuffered; }

private:
    bool Fill();
    // The bytes before AEnd are used up.
    void Consume(qsizetype AEnd);

    int FFd;
    QByteArray FBuffer;
    qsizetype FStart = 0;   // where the unread line begins in FBuffer
    qsizetype FScanned = 0; // FBuffer up to here holds no line end after FStart
    bool FSkipping = false; // passing over the rest of a line that is too long
    bool FTooLong = false;
    bool FEnd = false;
    qsizetype FMostBuffered = 0;
};
