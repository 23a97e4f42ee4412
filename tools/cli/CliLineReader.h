#pragma once
// Lines of a batch's input, read as they come (a pipe may deliver them slowly and stay open),
// so results are written while the input is still being produced and a stop request
// (Ctrl+C, SIGTERM) is noticed while waiting for more.

#include <QByteArray>
#include <functional>

class TCliLineReader {
public:
    // Reads from the open descriptor AFd (not closed here).
    explicit TCliLineReader(int AFd) : FFd(AFd) {}

    // Runs before the reader would wait for more input: the place to flush what was written.
    std::function<void()> OnIdle;

    // The next line without its "\n" (a last line without one counts); false at the end.
    // Raises EStopRequested when a stop is asked for while waiting, MvException when the
    // input cannot be read.
    bool ReadLine(QByteArray &ALine);

private:
    bool Fill();

    int FFd;
    QByteArray FBuffer;
    bool FEnd = false;
};
