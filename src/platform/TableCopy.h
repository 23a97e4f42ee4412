#pragma once
// "Kopiuj" (Ctrl+C) for a Qt table view, as the list grids have it: the selected rows
// (the current row when none is selected) as tab-separated text headed by the column
// headings. The action goes into the view's actions() and its pop-up menu.

#include <QString>

class QAction;
class QTableView;

// The text Ctrl+C puts on the clipboard: numbers without group separators, as in a CSV
// file. A note (what the rows do not say by themselves, such as a route still incomplete)
// follows the rows after an empty line.
QString TableViewSelectedRowsText(const QTableView *AView, const QString &ANote = {});
// Adds the action to the view (object name "ACopy") and returns it.
QAction *InstallTableCopyAction(QTableView *AView);
