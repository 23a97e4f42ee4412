#pragma once
// The hourglass shown while the program works. Begin and End nest: the hourglass shows from
// the outermost Begin to its matching End. A modal window can suspend it (the normal cursor
// shows while the user picks something) and resume it afterwards.

void BeginBusyCursor();
void EndBusyCursor();
void SuspendBusyCursor();
void ResumeBusyCursor();

// Begin in the constructor, End in the destructor: the cursor comes back also on failure.
class TBusyCursor {
public:
    TBusyCursor() { BeginBusyCursor(); }
    ~TBusyCursor() { EndBusyCursor(); }
    TBusyCursor(const TBusyCursor &) = delete;
    TBusyCursor &operator=(const TBusyCursor &) = delete;
};
