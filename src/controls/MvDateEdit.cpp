/*
 * Extends the kit's date edit with stepping of the date element under the caret on Up and Down. It
 * also forwards the calendar opening and closing to callbacks. Text that is no date is refused
 * unless an invalid-date handler is set. StepDate finds the element by reading DateFormat at the
 * caret position.
 */
#include "MvDateEdit.h"

#include "MvExceptions.h"
#include "MvRefusal.h"
#include "MvPlRes.h"

#include <QScopeGuard>

namespace {
const char *const SNoActiveElement = "Nie znaleziono aktywnego elementu daty na pozycji: %d w edytorze: %s";

// Returns the lower-cased d, m or y at the 1-based position. It gives a null QChar for a separator
// or a position outside the format; in dd-MM-yyyy, position 3 is '-' and gives null.
QChar ElementAt(const QString &AFormat, int APosition) // 1-based
{
    if (APosition < 1 || APosition > AFormat.size())
        return QChar();
    const QChar c = AFormat.at(APosition - 1).toLower();
    return (c == u'd' || c == u'm' || c == u'y') ? c : QChar();
}
} // namespace

TMvDateEdit::TMvDateEdit(QWidget *AParent) : TDateEdit(AParent)
{
    SetCheckOnExit(true);
}

void TMvDateEdit::StepDate(int ADelta)
{
    const int p = cursorPosition();
    // The guard puts the caret back even when the method throws or SetDate moves it.
    const auto restoreCaret = qScopeGuard([this, p] { setCursorPosition(p); });
    // The format character before the caret names the element; at a separator, the one after.
    QChar element = ElementAt(DateFormat(), p);
    if (element.isNull())
        element = ElementAt(DateFormat(), p + 1);
    if (element.isNull())
        throw Exception(QString::fromUtf8(SNoActiveElement), {p, objectName()});
    // Date() is turned into a QDate for the arithmetic and back again for SetDate; a year step is
    // twelve calendar months.
    const QDate date = DayToDate(Date());
    QDate stepped;
    if (element == u'd')
        stepped = date.addDays(ADelta);
    else if (element == u'm')
        stepped = date.addMonths(ADelta);
    else
        stepped = date.addMonths(12 * ADelta);
    SetDate(DateToDay(stepped));
}

void TMvDateEdit::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    // Stepping needs a date above zero, no modifier, no open calendar and a writable field. The
    // key still reaches the base handler afterwards.
    if (AShift == Qt::NoModifier && (AKey == Qt::Key_Up || AKey == Qt::Key_Down) && FAllowDateIncrement
        && !DroppedDown() && !isReadOnly() && Date() > 0)
        StepDate(AKey == Qt::Key_Up ? 1 : -1);
    TDateEdit::KeyDown(AKey, AShift);
}

void TMvDateEdit::DoDropDown()
{
    TDateEdit::DoDropDown();
    if (OnDropDown)
        OnDropDown(this);
}

void TMvDateEdit::DoCloseUp(bool AAccept)
{
    TDateEdit::DoCloseUp(AAccept);
    if (OnCloseUp)
        OnCloseUp(this, AAccept);
}

bool TMvDateEdit::DoInvalidDate(const QString &AText, int &ANewDate)
{
    // Without an OnInvalidDate handler the text is refused with an EUserRefusal that carries it;
    // with one, the base class decides.
    if (!OnInvalidDate)
        throw EUserRefusal(QString::fromUtf8(MvPlRes::SInvalidDate), {AText});
    return TDateEdit::DoInvalidDate(AText, ANewDate);
}
