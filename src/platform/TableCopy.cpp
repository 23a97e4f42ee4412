/*
 * Builds the clipboard text of a QTableView's rows and binds it to a copy action.
 * TableViewSelectedRowsText reads the view's model directly: columns in the order the header shows
 * them, hidden ones left out, rows from the selection model sorted top down, each cell collapsed
 * to one line and passed through DysCsv::PlainNumber. InstallTableCopyAction puts that text on the
 * clipboard from the standard copy shortcut and from the view's pop-up menu.
 */
#include "TableCopy.h"

#include "DysCsv.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <algorithm>

QString TableViewSelectedRowsText(const QTableView *AView, const QString &ANote)
{
    const QAbstractItemModel *model = AView->model();
    if (!model)
        return {};
    QList<int> columns;
    const QHeaderView *header = AView->horizontalHeader();
    // Visual order, so columns the user dragged are copied where they appear.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!AView->isColumnHidden(column))
            columns << column;
    }
    QList<int> rows;
    if (const QItemSelectionModel *selection = AView->selectionModel()) {
        // A row selected across several columns gives one index per cell; it is listed once.
        for (const QModelIndex &index : selection->selectedIndexes())
            if (!rows.contains(index.row()))
                rows << index.row();
    }
    // Without a selection the current row is copied; with neither, only the heading line.
    if (rows.isEmpty() && AView->currentIndex().isValid())
        rows << AView->currentIndex().row();
    std::sort(rows.begin(), rows.end());
    const auto fields = [&columns](const auto &AText) {
        QStringList texts;
        for (int column : columns)
            texts << AText(column).simplified();
        return texts;
    };
    const auto line = [](const QStringList &AFields) { return AFields.join(u'\t') + u'\n'; };
    QString text = line(fields([model](int AColumn) { return model->headerData(AColumn, Qt::Horizontal).toString(); }));
    for (int row : rows) {
        // Numbers as the CSV file has them ("2843", not "2 843"): a spreadsheet takes them
        // as numbers only without the group separators.
        const QStringList cells = fields([model, row](int AColumn) {
            return DysCsv::PlainNumber(model->index(row, AColumn).data().toString().simplified());
        });
        // The blank row a grid keeps over an empty list is no row of the list.
        if (std::any_of(cells.cbegin(), cells.cend(), [](const QString &ACell) { return !ACell.isEmpty(); }))
            text += line(cells);
    }
    // The last line already ends in a newline, so the one added here leaves an empty line before
    // the note.
    if (!ANote.isEmpty())
        text += u'\n' + ANote + u'\n';
    return text;
}

QAction *InstallTableCopyAction(QTableView *AView)
{
    auto *copy = new QAction(QStringLiteral("Kopiuj"), AView);
    copy->setObjectName(QStringLiteral("ACopy"));
    copy->setShortcut(QKeySequence::Copy);
    // The shortcut fires while the view or any of its children has the focus.
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(copy, &QAction::triggered, AView,
                     [AView] { QApplication::clipboard()->setText(TableViewSelectedRowsText(AView)); });
    AView->addAction(copy);
    // Replaces any earlier context-menu policy; the pop-up menu then lists the view's actions, the
    // copy action among them.
    AView->setContextMenuPolicy(Qt::ActionsContextMenu);
    return copy;
}
