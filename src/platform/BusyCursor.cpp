/*
 * Counts nested busy periods and pushes one override cursor for the outermost. A suspend saves the
 * count on a stack and restarts it at zero; a resume restores it and shows or hides the hourglass
 * only when the visible state changes.
 */
#include "BusyCursor.h"

#include <QApplication>
#include <QCursor>
#include <vector>

namespace {
int busyDepth = 0;
std::vector<int> suspendedDepths;

void ShowBusy(bool ABusy)
{
    // Only a widget application has cursors; without one, the count still runs.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    if (ABusy)
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::restoreOverrideCursor();
}
} // namespace

void BeginBusyCursor()
{
    if (busyDepth++ == 0)
        ShowBusy(true);
}

void EndBusyCursor()
{
    if (busyDepth <= 0)
        return;
    if (--busyDepth == 0)
        ShowBusy(false);
}

void SuspendBusyCursor()
{
    suspendedDepths.push_back(busyDepth);
    if (busyDepth > 0)
        ShowBusy(false);
    busyDepth = 0;
}

void ResumeBusyCursor()
{
    if (suspendedDepths.empty())
        return;
    const int depth = suspendedDepths.back();
    suspendedDepths.pop_back();
    if (busyDepth == 0 && depth > 0)
        ShowBusy(true);
    else if (busyDepth > 0 && depth == 0)
        ShowBusy(false);
    busyDepth = depth;
}
