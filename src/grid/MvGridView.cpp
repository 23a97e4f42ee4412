#include "MvGridView.h"

#include "GridDelegate.h"
#include "GridTableModel.h"
#include "MvGridHeader.h"
#include "TableCopy.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

TMvGridView::TMvGridView(QWidget *AParent) : QTableView(AParent)
{
    FHeader = new TMvGridHeader(this);
    setHorizontalHeader(FHeader);
    setItemDelegate(new GridDelegate(this));
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    FColors = GridColors::FromPalette(palette());

    ACopy = new QAction(QStringLiteral("Kopiuj"), this);
    ACopy->setObjectName(QStringLiteral("ACopy"));
    ACopy->setShortcut(QKeySequence::Copy);
    ACopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ACopy, &QAction::triggered, this,
            [this] { QApplication::clipboard()->setText(TableViewSelectedRowsText(this, CopyNote ? CopyNote() : QString())); });
    ASelectAll = new QAction(QStringLiteral("Zaznacz wszystko"), this);
    ASelectAll->setObjectName(QStringLiteral("ASelectAll"));
    ASelectAll->setShortcut(QKeySequence::SelectAll);
    ASelectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ASelectAll, &QAction::triggered, this, [this] {
        if (!FModel || RowCount() == 0 || ColumnCount() == 0)
            return;
        selectionModel()->select(QItemSelection(FModel->index(0, 0), FModel->index(RowCount() - 1, ColumnCount() - 1)),
                                 QItemSelectionModel::Select);
        RepaintMarks();
    });
    addAction(ACopy);
    addAction(ASelectAll);
    UpdateGeometryFromFont();
}

void TMvGridView::SetGridModel(GridTableModel *AModel)
{
    FModel = AModel;
    setModel(AModel);
    UpdateGeometryFromFont();
}

// --- geometry ------------------------------------------------------------------------------

int TMvGridView::RowHeight() const
{
    QFont bold = font();
    bold.setBold(true);
    return std::max(20, QFontMetrics(bold).height() + 6);
}

int TMvGridView::sizeHintForRow(int) const
{
    return RowHeight();
}

int TMvGridView::sizeHintForColumn(int AColumn) const
{
    if (!FModel)
        return 0;
    // From the widest text the column can show, not from its rows: a list of 20,000
    // stations is never measured row by row. Bold, as some rows are.
    QFont bold = font();
    bold.setBold(true);
    const QString widest = FModel->headerData(AColumn, Qt::Horizontal, GridTableModel::WidestTextRole).toString();
    return QFontMetrics(bold).horizontalAdvance(widest) + 2 * GridDelegate::TextMargin + 2;
}

void TMvGridView::UpdateGeometryFromFont()
{
    verticalHeader()->setDefaultSectionSize(RowHeight());
    verticalHeader()->setMinimumSectionSize(1);
    FHeader->setMinimumHeight(FHeader->sizeHint().height());
    FHeader->setMaximumHeight(FHeader->sizeHint().height());
    if (!FModel)
        return;
    const auto &columns = FModel->Columns();
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (!columns[static_cast<size_t>(c)].Stretch) {
            FHeader->setSectionResizeMode(c, QHeaderView::Interactive);
            resizeColumnToContents(c);
        }
    }
    FitStretchColumns();
    updateGeometries();
}

int TMvGridView::StretchMinimum(int AColumn) const
{
    // Room for a short station name in bold (the route's ends are bold), so that a narrow
    // side panel still fits its columns; a longer name ends in "…". Never less than the caption.
    QFont bold = font();
    bold.setBold(true);
    const int name = QFontMetrics(bold).horizontalAdvance(QStringLiteral("BIAŁA RAWSKA"));
    return std::max(name + 2 * GridDelegate::TextMargin + 2, FHeader->sectionSizeHint(AColumn));
}

int TMvGridView::FullWidth(int AColumn) const
{
    // As resizeColumnToContents makes it: the widest text or the caption.
    return std::max(sizeHintForColumn(AColumn), FHeader->sectionSizeHint(AColumn));
}

int TMvGridView::NarrowWidth(int AColumn) const
{
    QFont bold = font();
    bold.setBold(true);
    const QString narrow = FModel->Columns()[static_cast<size_t>(AColumn)].NarrowText;
    const int text = QFontMetrics(bold).horizontalAdvance(narrow) + 2 * GridDelegate::TextMargin + 2;
    return std::min(FullWidth(AColumn), std::max(text, FHeader->sectionSizeHint(AColumn)));
}

bool TMvGridView::Shrinks(int AColumn) const
{
    const TGridColumn &column = FModel->Columns()[static_cast<size_t>(AColumn)];
    return !column.Stretch && !column.NarrowText.isEmpty();
}

int TMvGridView::NarrowestWidth() const
{
    if (!FModel)
        return 0;
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < ColumnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        if (FModel->Columns()[static_cast<size_t>(c)].Stretch)
            width += StretchMinimum(c);
        else
            width += Shrinks(c) ? NarrowWidth(c) : columnWidth(c);
    }
    return width;
}

void TMvGridView::FitStretchColumns()
{
    if (!FModel)
        return;
    const auto &columns = FModel->Columns();
    int fixed = 0;
    int minimum = 0;
    int full = 0;   // of the shrinking columns
    int narrow = 0; // of the same
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (isColumnHidden(c))
            continue;
        if (columns[static_cast<size_t>(c)].Stretch) {
            minimum += StretchMinimum(c);
        } else if (Shrinks(c)) {
            full += FullWidth(c);
            narrow += NarrowWidth(c);
        } else {
            fixed += columnWidth(c);
        }
    }
    // The shrinking columns keep their full width while that leaves the stretching ones
    // room for a name; in a narrower view they give up the width the names lack, each in
    // proportion to what it can give, down to their narrow width. (Their width is set here
    // on every resize: one the user dragged lasts until the view's size changes.)
    const int room = viewport()->width() - fixed - minimum;
    const int lack = std::clamp(full - room, 0, full - narrow);
    int given = 0;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (isColumnHidden(c) || !Shrinks(c))
            continue;
        const int slack = FullWidth(c) - NarrowWidth(c);
        const int give = full > narrow ? (lack * slack + (full - narrow) - 1) / (full - narrow) : 0;
        const int width = FullWidth(c) - std::min(give, lack - given);
        given += FullWidth(c) - width;
        FHeader->resizeSection(c, width);
    }
    // The stretching columns fill the panel while that leaves them room for a name; in a
    // narrower panel they keep that room and the view scrolls sideways.
    const bool stretch = room - (full - lack) >= 0;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        if (!columns[static_cast<size_t>(c)].Stretch)
            continue;
        if (stretch) {
            FHeader->setSectionResizeMode(c, QHeaderView::Stretch);
        } else {
            FHeader->setSectionResizeMode(c, QHeaderView::Interactive);
            FHeader->resizeSection(c, StretchMinimum(c));
        }
    }
}

void TMvGridView::resizeEvent(QResizeEvent *AEvent)
{
    QTableView::resizeEvent(AEvent);
    FitStretchColumns();
}

void TMvGridView::changeEvent(QEvent *AEvent)
{
    QTableView::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange)
        UpdateGeometryFromFont();
}

// --- colours -------------------------------------------------------------------------------

void TMvGridView::SetColors(const GridColors &AValue)
{
    FColors = AValue;
    RepaintMarks();
}

GridCellLook TMvGridView::CellLook(int ACol, int ARow) const
{
    if (ARow < 0) {
        const TMvGridHeader::TLook look = FHeader->Look(ACol);
        return {look.Font, look.Back, look.Fore, look.Alignment};
    }
    return FModel ? GridDelegate::Look(this, FModel->index(ARow, ACol)) : GridCellLook();
}

// --- the current cell ------------------------------------------------------------------------

int TMvGridView::ColumnCount() const
{
    return FModel ? FModel->columnCount() : 0;
}

int TMvGridView::RowCount() const
{
    return FModel ? FModel->rowCount() : 0;
}

int TMvGridView::currentRow() const
{
    return FCurrent.isValid() ? FCurrent.row() : -1;
}

int TMvGridView::currentColumn() const
{
    return FCurrent.isValid() ? FCurrent.column() : -1;
}

void TMvGridView::setCurrentRow(int ARow)
{
    SetCurrentCell(currentColumn(), ARow);
}

void TMvGridView::setCurrentColumn(int AColumn)
{
    SetCurrentCell(AColumn, std::max(0, currentRow()));
}

void TMvGridView::SetCurrentCell(int ACol, int ARow)
{
    // Without rows the column is kept for the rows to come.
    if (ACol >= 0 && (!FModel || RowCount() == 0))
        FLastCol = ACol;
    if (!FModel || RowCount() == 0 || ColumnCount() == 0)
        return;
    if (ACol < 0)
        ACol = FLastCol;
    const QModelIndex index =
        FModel->index(std::clamp(ARow, 0, RowCount() - 1), std::clamp(ACol, 0, ColumnCount() - 1));
    if (hasFocus()) {
        if (index != currentIndex())
            setCurrentIndex(index);
    } else if (index != FCurrent) {
        // Selected as setCurrentIndex selects it, without becoming Qt's current index.
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
        CurrentMoved(index);
    }
    scrollTo(index);
}

void TMvGridView::RestoreCurrentCell(int ACol, int ARow)
{
    Quietly([&] { SetCurrentCell(ACol, ARow); });
}

void TMvGridView::Quietly(const std::function<void()> &AChange)
{
    const bool quiet = FQuiet;
    FQuiet = true;
    const auto speak = qScopeGuard([this, quiet] { FQuiet = quiet; });
    AChange();
}

void TMvGridView::currentChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious)
{
    QTableView::currentChanged(ACurrent, APrevious);
    // An invalid index is the focus leaving (or the rows going): the cell is kept.
    if (ACurrent.isValid() && ACurrent != FCurrent)
        CurrentMoved(ACurrent);
    else
        RepaintMarks();
}

void TMvGridView::CurrentMoved(const QModelIndex &AIndex)
{
    FCurrent = AIndex;
    FLastCol = AIndex.column();
    RepaintMarks();
    if (!FQuiet)
        emit currentCellChanged(AIndex.row(), AIndex.column());
}

bool TMvGridView::CellSelected(int ACol, int ARow) const
{
    return FModel && selectionModel() && selectionModel()->isSelected(FModel->index(ARow, ACol));
}

QString TMvGridView::CellText(int ACol, int ARow) const
{
    return FModel ? FModel->index(ARow, ACol).data().toString() : QString();
}

QRect TMvGridView::CellRect(int ACol, int ARow) const
{
    if (!FModel)
        return {};
    return visualRect(FModel->index(ARow, ACol)).intersected(viewport()->rect());
}

QRect TMvGridView::HeaderRect(int ACol) const
{
    return QRect(FHeader->sectionViewportPosition(ACol), 0, FHeader->sectionSize(ACol), FHeader->height());
}

QStringList TMvGridView::HeaderTexts() const
{
    QStringList texts;
    for (int c = 0; c < ColumnCount(); ++c)
        if (!isColumnHidden(c))
            texts << FModel->headerData(c, Qt::Horizontal).toString().simplified();
    return texts;
}

QList<TDysColumnKind> TMvGridView::ColumnKinds() const
{
    QList<TDysColumnKind> kinds;
    for (int c = 0; c < ColumnCount(); ++c)
        if (!isColumnHidden(c))
            kinds << (FModel->headerData(c, Qt::Horizontal, GridTableModel::WholeNumberRole).toBool()
                          ? TDysColumnKind::Integer
                          : TDysColumnKind::Text);
    return kinds;
}

QList<QStringList> TMvGridView::RowTexts() const
{
    QList<QStringList> rows;
    for (int r = 0; r < RowCount(); ++r) {
        QStringList row;
        bool empty = true;
        for (int c = 0; c < ColumnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            row << CellText(c, r);
            empty = empty && row.last().isEmpty();
        }
        if (!empty)
            rows << row;
    }
    return rows;
}

int TMvGridView::firstVisibleRow() const
{
    return std::max(0, rowAt(0));
}

int TMvGridView::VisibleRowCount() const
{
    return std::max(1, viewport()->height() / RowHeight());
}

void TMvGridView::CentreRow(int ARow)
{
    if (FModel && ARow >= 0 && ARow < RowCount())
        scrollTo(FModel->index(ARow, std::max(0, currentColumn())), QAbstractItemView::PositionAtCenter);
}

void TMvGridView::RepaintMarks()
{
    viewport()->update();
    FHeader->viewport()->update();
}

// --- keys and mouse ------------------------------------------------------------------------

QModelIndex TMvGridView::moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers)
{
    // With Ctrl, Home and End go to the first and last row and keep the column.
    if ((ACursorAction == MoveHome || ACursorAction == MoveEnd) && (AModifiers & Qt::ControlModifier) && FModel
        && RowCount() > 0) {
        const int row = ACursorAction == MoveHome ? 0 : RowCount() - 1;
        return FModel->index(row, std::max(0, currentColumn()));
    }
    return QTableView::moveCursor(ACursorAction, AModifiers);
}

void TMvGridView::mousePressEvent(QMouseEvent *AEvent)
{
    // Only the left button moves the current cell; the right one opens the pop-up menu for
    // the row the user was on.
    if (AEvent->button() != Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        AEvent->accept();
        return;
    }
    QTableView::mousePressEvent(AEvent);
}

void TMvGridView::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    QTableView::mouseDoubleClickEvent(AEvent);
    if (AEvent->button() == Qt::LeftButton)
        emit rowDoubleClicked(currentRow());
}

void TMvGridView::wheelEvent(QWheelEvent *AEvent)
{
    // The wheel moves the current row, as the keys do, by the system's lines per notch.
    constexpr int Notch = 120;
    FWheelRemainder += AEvent->angleDelta().y();
    int step = 0;
    for (; FWheelRemainder >= Notch; FWheelRemainder -= Notch)
        step -= QApplication::wheelScrollLines();
    for (; FWheelRemainder <= -Notch; FWheelRemainder += Notch)
        step += QApplication::wheelScrollLines();
    if (step != 0 && RowCount() > 0)
        SetCurrentCell(std::max(0, currentColumn()), std::max(0, currentRow()) + step);
    AEvent->accept();
}

void TMvGridView::focusInEvent(QFocusEvent *AEvent)
{
    // The kept cell becomes Qt's current index again (a screen reader hears it focused),
    // without a report of a move and without scrolling: a click that brought the focus
    // acts on the cell under the mouse as the view is scrolled now.
    if (FCurrent.isValid() && currentIndex() != FCurrent) {
        FQuiet = true;
        const bool scroll = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(FCurrent, QItemSelectionModel::NoUpdate);
        setAutoScroll(scroll);
        FQuiet = false;
    }
    QTableView::focusInEvent(AEvent);
    RepaintMarks();
}

void TMvGridView::focusOutEvent(QFocusEvent *AEvent)
{
    QTableView::focusOutEvent(AEvent);
    // Another widget has the focus (not a pop-up menu over this one): the view keeps its
    // cell, but no longer as Qt's current index, which a screen reader hears as a second
    // focused cell beside the one in the widget the user is in.
    if (!hasFocus() && currentIndex().isValid())
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    RepaintMarks();
}
