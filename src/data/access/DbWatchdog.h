#pragma once
// A watch over the engine's calls on a list being read: an attach, a query, a statement's
// release, the end of the transaction and the detach that make no progress for a while (no
// row delivered, no answer) end the process with a Polish message and exit code 1, instead
// of leaving a window or a command hanging for ever. A damaged database can make the engine
// wait on itself without end, at no load (in a detach too, which every exit runs), and no
// signal reaches a thread blocked inside the engine.
//
// One watching thread, started at the first watch. A watch covers one call from its
// construction to its destruction; Progress() marks the call as alive (each row fetched).

#include <QString>

#include <chrono>
#include <functional>

namespace DbWatchdog {

// The time without progress after which the call counts as hung, unless the environment
// variable DYS_ENGINE_TIMEOUT gives another number of seconds (a slow server; tests).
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

// The time without progress in force now.
std::chrono::milliseconds Timeout();

// Why a call on the database ADatabase counts as hung after ASeconds without progress; and
// the message that ends the process, which says so too.
QString StallReason(const QString &ADatabase, int ASeconds);
QString StallText(const QString &ADatabase, int ASeconds);

// For tests: another timeout, and another reaction than writing the message to standard error
// and ending the process with exit code 1 (an empty function restores that one).
void SetTimeout(std::chrono::milliseconds ATimeout);
void SetStallAction(std::function<void(const QString &AMessage)> AAction);

} // namespace DbWatchdog
