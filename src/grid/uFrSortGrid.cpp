/*
 * Keeps the sort column and direction and turns header clicks and F12 into SortBy calls. SortBy
 * checks the column, asks CanSortBy, stores the new state, marks the header section and only then
 * calls ApplySort, which reads the stored state. The event filter records the modifiers of header
 * mouse presses and releases, because sectionClicked reports only the section.
 */
#include "uFrSortGrid.h"

#include "MvExceptions.h"
#include "MvGridHeader.h"

#include <QMouseEvent>
#include <QKeyEvent>

TFrSortGrid::TFrSortGrid(QWidget *AOwner) : TFrSelectGrid(AOwner)
{
    // A click is a press and release on the same header cell; dragging a border sizes the
    // column and does not sort.
    // A click with a modifier key held does not sort.
    connect(SG->Header(), &QHeaderView::sectionClicked, this, [this](int ASection) {
        if (!(FClickModifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            SortByColumn(ASection);
    });
    SG->installEventFilter(this);
    SG->Header()->viewport()->installEventFilter(this);
}

void TFrSortGrid::SortBy(int AColumn, bool AAscending)
{
    // Any negative column means unsorted, so -1 always passes the range check below; with no
    // model, every other column fails it.
    if (AColumn < 0)
        AColumn = -1;
    if (AColumn >= (SG->model() ? SG->model()->columnCount() : 0))
        throw MvException(QStringLiteral("W tabeli nie znaleziono kolumny: %1").arg(AColumn));
    if ((AColumn != FSortedCol || AAscending != FSortedAsc) && CanSortBy(AColumn, AAscending)) {
        FSortedCol = AColumn;
        FSortedAsc = AAscending;
        SG->Header()->SetSortedSection(AColumn);
        ApplySort();
        SG->viewport()->update();
    }
}

void TFrSortGrid::SortByColumn(int AColumn)
{
    // Example: when the frame is sorted by column 2 ascending, column 2 sorts it descending and
    // column 3 sorts that ascending.
    SortBy(AColumn, AColumn == FSortedCol ? !FSortedAsc : true);
}

bool TFrSortGrid::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == SG->Header()->viewport()
        && (AEvent->type() == QEvent::MouseButtonPress || AEvent->type() == QEvent::MouseButtonRelease))
        FClickModifiers = static_cast<QMouseEvent *>(AEvent)->modifiers();
    if (AWatched == SG && AEvent->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() == Qt::Key_F12 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            SortByColumn(SG->currentColumn());
            return true;
        }
    }
    return TFrSelectGrid::eventFilter(AWatched, AEvent);
}
