#pragma once
// A watch over the engine's calls that read: an attach or a query that makes no progress for
// a while (no row delivered, no answer) ends the process with a Polish message and exit code
// 1, instead of leaving a window or a command hanging for ever. A damaged database can make
// the engine wait on itself without end, at no load, and no signal reaches a thread blocked
// inside the engine.
//
// One watching thread, started at the first watch. A watch covers one call from its
// construction to its destruction; Progress() marks the call as alive (each row fetched).

#include <QString>

#include <chrono>
#include <functional>

namespace DbWatchdog {

// The time without progress after which the call counts as hung.
inline constexpr std::chrono::seconds DefaultTimeout{15};

class TWatch {
public:
    // AWhat names the database for the message.
    explicit TWatch(const QString &AWhat);
    ~TWatch();
    TWatch(const TWatch &) = delete;
    TWatch &operator=(const TWatch &) = delete;
};

// The call being watched made progress.
void Progress();

// The message of a hung call on the database ADatabase after ASeconds without progress.
QString StallText(const QString &ADatabase, int ASeconds);

// For tests: another timeout, and another reaction than writing the message to standard error
// and ending the process with exit code 1 (an empty function restores that one).
void SetTimeout(std::chrono::milliseconds ATimeout);
void SetStallAction(std::function<void(const QString &AMessage)> AAction);

} // namespace DbWatchdog
