#pragma once
// The program's help: Polish topics written as HTML, one per help context number, compiled
// into the program's resources (":/help/NNN.html", the index of topics ":/help/index.html"),
// shown in one help window with the topics' titles on the left (the contents, "HelpContents")
// and the topic on the right. Links between topics ("NNN.html") open in the same window.

#include "MvHelpContext.h"

#include <QString>
#include <functional>

class QTextBrowser;

// Shows the topic of AContext (a THelpContext; the index when there is no such topic), bringing the help
// window up if needed.
void MvShowHelp(int AContext);
// Shows the index of topics.
void MvShowHelpIndex();

// The resource path of a context's topic; empty when the program has no such topic.
QString MvHelpTopicPath(int AContext);
// The help window's text browser (created on first use), e.g. for looking at the topic shown.
QTextBrowser *MvHelpBrowser();

// Receives each request instead of showing the window (tests): the context, or 0 for the
// index. An empty hook shows the window.
void SetHelpHook(std::function<void(int AContext)> AHook);
