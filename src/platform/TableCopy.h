#pragma once
// "Kopiuj" (Ctrl+C) for a Qt table view, as the list grids have it: the selected rows
// (the current row when none is selected) as tab-separated text headed by the column
// headings. The action goes into the view's actions() and its pop-up menu.

class QAction;
class QString;
class QTableView;

// The text Ctrl+C puts on the clipboard.
QString TableViewSelectedRowsText(const QTableView *AView);
// Adds the action to the view (object name "ACopy") and returns it.
QAction *InstallTableCopyAction(QTableView *AView);
