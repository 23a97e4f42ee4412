/*
 * Takes the larger of APreferred and the size hint per side, then caps it at nine tenths of the
 * available area of the window's, its parent's or the primary screen.
 */
#include "WindowSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void FitWindowToScreen(QWidget *AWindow, const QSize &APreferred)
{
    QScreen *screen = AWindow->screen();
    if (!screen && AWindow->parentWidget())
        screen = AWindow->parentWidget()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QSize size = APreferred.expandedTo(AWindow->sizeHint());
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    AWindow->resize(size);
}
