#pragma once
// Help context numbers on widgets: a window, page or panel carries the number of its help
// topic; F1 shows the topic of the nearest widget, from the focused one outwards, that has one.

class QWidget;

void SetHelpContext(QWidget *AWidget, int AContext);
// The widget's own number; 0 when it has none.
int HelpContext(const QWidget *AWidget);
// The number of AWidget or of its nearest parent that has one; 0 when none has.
int EffectiveHelpContext(const QWidget *AWidget);

#include <functional>

// Shows the help topic of AContext, or the index of topics, in the program's help window.
void ShowHelpTopic(int AContext);
void ShowHelpIndex();
// The topic the F1 key shows when AWidget has the focus: its own or its nearest parent's
// context, else its window's; shown only when one is found.
void ShowHelpFor(const QWidget *AWidget);
// Receives the requests in place of the help window (0 for the index). Empty: the window.
void SetHelpHook(std::function<void(int AContext)> AHook);
// Makes F1 show the topic of the focused widget in every window of the program (once per
// application; later calls change nothing).
void InstallHelpKey();
