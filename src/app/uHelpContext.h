#pragma once
// Help context numbers on widgets: a window, page or panel carries the number of its help
// topic; F1 shows the topic of the nearest widget, from the focused one outwards, that has one.

#include "MvHelpContext.h"

class QWidget;

void SetHelpContext(QWidget *AWidget, THelpContext AContext);
// The widget's own number; hcNone when it has none.
THelpContext HelpContext(const QWidget *AWidget);
// The number of AWidget or of its nearest parent that has one; hcNone when none has.
THelpContext EffectiveHelpContext(const QWidget *AWidget);


// The topic the F1 key shows when AWidget has the focus: its own or its nearest parent's
// context, else its window's; shown in the help window (MvShowHelp) only when one is found.
void ShowHelpFor(const QWidget *AWidget);
// Makes F1 show the topic of the focused widget in every window of the program (once per
// application; later calls change nothing).
void InstallHelpKey();
