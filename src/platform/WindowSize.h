#pragma once
// The first size of a tool window that shows a table: roomy where the screen allows, never
// larger than the screen it opens on (a 800×600 screen still shows the whole window, its
// buttons included).

#include <QSize>

class QWidget;

// Resizes AWindow to APreferred, at least its size hint, at most nine tenths of the available
// area of the screen of AWindow (or of its parent).
void FitWindowToScreen(QWidget *AWindow, const QSize &APreferred);
