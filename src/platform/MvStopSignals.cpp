#include "MvStopSignals.h"

#include "DysStopSignals.h"

#include <QApplication>
#include <QMetaObject>

void MvRouteStopSignalsToWindows()
{
    DysStopSignals::SetHandler([](int) {
        // On the receiving thread: only post; the windows are closed on their own thread.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app)
            return;
        QMetaObject::invokeMethod(app, [] { QApplication::closeAllWindows(); }, Qt::QueuedConnection);
    });
}
