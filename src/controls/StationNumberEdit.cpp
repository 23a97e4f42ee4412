#include "StationNumberEdit.h"

#include "MvDialogs.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {

// Focus moves the user makes inside a window, as opposed to a window or menu taking it for
// a while: those leave the text as the user is typing it.
bool IsUserFocusMove(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

bool IsDigits(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return digits.match(text).hasMatch();
}

} // namespace

StationNumberEdit::StationNumberEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(Digits)), this));
    // Dropped text would arrive without the beep that tells a refusal.
    setAcceptDrops(false);
    setValue(0);
}

int StationNumberEdit::value() const { return text().toInt(); }

QString StationNumberEdit::padded(int number) { return QStringLiteral("%1").arg(number, Digits, 10, QLatin1Char('0')); }

void StationNumberEdit::setValue(int number) { setText(padded(number)); }

void StationNumberEdit::pad()
{
    const QString confirmed = padded(value());
    if (text() != confirmed)
        setText(confirmed);
}

void StationNumberEdit::pasteNumber()
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (pasted.isEmpty())
        return;
    if (!IsDigits(pasted) || pasted.size() > Digits) {
        MvBeep();
        return;
    }
    // A number copied from elsewhere is a whole station number: it replaces the number
    // shown, selected or not, and shows as confirmed.
    setValue(pasted.toInt());
}

void StationNumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteNumber();
        event->accept();
        return;
    }
    // A printable character that is no digit is refused aloud; a digit beyond the sixth is
    // left out quietly, as the window's limit of typing.
    const QString typed = event->text();
    const Qt::KeyboardModifiers held = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (held == Qt::NoModifier && typed.size() == 1 && typed.at(0).isPrint() && !typed.at(0).isDigit()) {
        MvBeep();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void StationNumberEdit::focusInEvent(QFocusEvent *event)
{
    const bool entered = IsUserFocusMove(event->reason());
    if (entered)
        pad();
    QLineEdit::focusInEvent(event);
    // A click selects the digits when it is let go, a context menu leaves the selection it
    // was opened on.
    if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason)
        selectAll();
    if (entered)
        emit this->entered();
}

void StationNumberEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!IsUserFocusMove(event->reason()))
        return;
    pad();
    emit left();
}

void StationNumberEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The press put the caret at the click; a selection the user dragged stays.
    if (event->button() == Qt::LeftButton && !hasSelectedText())
        selectAll();
}
