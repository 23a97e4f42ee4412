/*
 * Edits a date as masked text in a line edit, with a calendar pop-up under a drop-down button;
 * dates pass in and out as day numbers counted from 30 December 1899, with NullDate for no date.
 * The format drives the input mask (SetDateFormat), the reading (TryReadDate) and the writing
 * (SetDate), all position by position. Each date written goes through Clamp, and a user move out
 * of the field runs CheckValidDate, which keeps the focus here on failure.
 */
#include "DateEdit.h"

#include "MvApplication.h"
#include "MvExceptions.h"
#include "MvPlResScreen.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {

// The mask's blank character: reading skips it and IsBlank looks only for digits, so an untouched
// field reads as blank.
const QChar BlankChar = u' ';

QChar ElementOf(QChar AFormatChar)
{
    const QChar c = AFormatChar.toLower();
    return (c == u'd' || c == u'm' || c == u'y') ? c : QChar();
}

// Focus moves the user makes inside a window, as opposed to a window or menu taking it.
bool IsUserFocusMove(Qt::FocusReason AReason)
{
    // Window activation, pop-ups and the menu bar take and return the focus without the user
    // leaving the field, so they neither check the date nor fire OnEnter or OnExit.
    return AReason != Qt::ActiveWindowFocusReason && AReason != Qt::PopupFocusReason
        && AReason != Qt::MenuBarFocusReason;
}

// A text that is no date keeps the focus in the field; the click that tried to take the
// focus away must not land either (the button under it would act on a date nobody has).
// Eats mouse presses and releases outside the field up to the next release.
class TClickSwallower : public QObject {
    Q_OBJECT
public:
    // Filters the events of the whole application from its creation; it is a child of the field
    // and deletes itself at the first release outside it.
    explicit TClickSwallower(QWidget *AField) : QObject(AField), FField(AField) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        const QEvent::Type type = AEvent->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
            && type != QEvent::MouseButtonDblClick)
            return false;
        auto *w = qobject_cast<QWidget *>(AWatched);
        if (!w || w == FField || FField->isAncestorOf(w))
            return false;
        if (type == QEvent::MouseButtonRelease) {
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return true;
    }

private:
    QWidget *FField;
};

} // namespace

TDateEdit::TDateEdit(QWidget *AParent) : QLineEdit(AParent)
{
    FButton = new QToolButton(this);
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setCursor(Qt::ArrowCursor);
    FButton->setAutoRaise(true);
    connect(FButton, &QToolButton::clicked, this, [this] { DropDown(); });

    // A Qt::Popup window closes on a click outside it, and its Hide event is the one path to
    // PopupClosed.
    FPopup = new QFrame(this, Qt::Popup);
    FPopup->setFrameShape(QFrame::StyledPanel);
    // A click on the button while the calendar is open only closes it.
    FPopup->setAttribute(Qt::WA_NoMouseReplay);
    auto *layout = new QVBoxLayout(FPopup);
    layout->setContentsMargins(0, 0, 0, 0);
    FCalendar = new QCalendarWidget(FPopup);
    FCalendar->setFirstDayOfWeek(Qt::Monday);
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(FCalendar);
    FPopup->installEventFilter(this);
    connect(FCalendar, &QCalendarWidget::clicked, this, [this] { CloseUp(true); });
    connect(FCalendar, &QCalendarWidget::activated, this, [this] { CloseUp(true); });
    // The month names of the program's catalogue, capitalised as a title.
    auto nameMonths = [this] {
        if (auto *month = FCalendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"))) {
            month->setText(MvPlRes::LongMonthName(FCalendar->monthShown()));
            if (QMenu *menu = month->menu()) {
                const auto actions = menu->actions();
                for (int i = 0; i < actions.size() && i < 12; ++i)
                    actions[i]->setText(MvPlRes::LongMonthName(i + 1));
            }
        }
    };
    connect(FCalendar, &QCalendarWidget::currentPageChanged, this, nameMonths);
    nameMonths();

    connect(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    // Set last: SetDateFormat reads and writes the text, which holds no date yet, so the field
    // starts blank.
    SetDateFormat(QStringLiteral("dd-MM-yyyy"));
}

TDateEdit::~TDateEdit() = default;

// Day 0 is 30 December 1899 and day 2 is 1 January 1900; negative days fall before.
QDate TDateEdit::DayToDate(int ADay) { return QDate(1899, 12, 30).addDays(ADay); }

int TDateEdit::DateToDay(const QDate &ADate)
{
    return ADate.isValid() ? static_cast<int>(QDate(1899, 12, 30).daysTo(ADate)) : 0;
}

void TDateEdit::SetDateFormat(const QString &AFormat)
{
    // Read under the old format before it changes, and written back in the new one.
    const int day = Date();
    FDateFormat = AFormat;
    static const QString maskMeta = QStringLiteral("AaNnXx90Dd#HhBb><!{}[]\\;");
    QString mask;
    for (QChar c : AFormat) {
        if (!ElementOf(c).isNull()) {
            // Every day, month or year character becomes a digit position, and a literal that is a
            // mask character is escaped. Example: 'dd-MM-yyyy' gives '99-99-9999', and the blank
            // after ';' fills the empty positions.
            mask += u'9';
        } else {
            if (maskMeta.contains(c))
                mask += u'\\';
            mask += c;
        }
    }
    setInputMask(mask + u';' + BlankChar);
    SetDate(day);
}

bool TDateEdit::TryReadDate(const QString &AText, QDate &ADate) const
{
    // The text must line up with the format character by character, as the mask makes it. Literals
    // must match exactly and blank positions are skipped, so each part needs only one digit.
    if (AText.size() != FDateFormat.size())
        return false;
    QString day, month, year;
    for (qsizetype i = 0; i < FDateFormat.size(); ++i) {
        const QChar element = ElementOf(FDateFormat.at(i));
        const QChar c = AText.at(i);
        if (element.isNull()) {
            if (c != FDateFormat.at(i))
                return false;
            continue;
        }
        if (c == BlankChar)
            continue;
        if (!c.isDigit())
            return false;
        (element == u'd' ? day : element == u'm' ? month : year) += c;
    }
    if (day.isEmpty() || month.isEmpty() || year.isEmpty())
        return false;
    int y = year.toInt();
    // The windowing goes by the digits typed, not by the format: '24' typed into a four-digit year
    // reads as 2024, '75' as 1975, and a three-digit year stands as it is.
    if (year.size() <= 2)
        y += y < 50 ? 2000 : 1900; // a two-digit year: this century or the last
    const QDate date(y, month.toInt(), day.toInt());
    if (!date.isValid())
        return false;
    ADate = date;
    return true;
}

bool TDateEdit::IsBlank() const
{
    for (QChar c : displayText())
        if (c.isDigit())
            return false;
    return true;
}

int TDateEdit::Date() const
{
    QDate date;
    return TryReadDate(displayText(), date) ? DateToDay(date) : NullDate;
}

int TDateEdit::Clamp(int ADay) const
{
    if (ADay == NullDate)
        return ADay;
    if (FMinDate != NullDate && ADay < FMinDate)
        return FMinDate;
    if (FMaxDate != NullDate && ADay > FMaxDate)
        return FMaxDate;
    return ADay;
}

void TDateEdit::SetDate(int ADay)
{
    ADay = Clamp(ADay);
    if (ADay == NullDate) {
        setText(QString());
        return;
    }
    const QDate date = DayToDate(ADay);
    QString text;
    // Each run of one element is written as a zero-padded number cut to the run's length, and a
    // year in a run shorter than four keeps its last two digits. Example: 5 March 2024 gives
    // '05-03-2024' in 'dd-MM-yyyy' and '05-03-24' in 'dd-MM-yy'.
    for (qsizetype i = 0; i < FDateFormat.size();) {
        const QChar element = ElementOf(FDateFormat.at(i));
        if (element.isNull()) {
            text += FDateFormat.at(i++);
            continue;
        }
        qsizetype run = 0;
        while (i + run < FDateFormat.size() && ElementOf(FDateFormat.at(i + run)) == element)
            ++run;
        int value = element == u'd' ? date.day() : element == u'm' ? date.month() : date.year();
        if (element == u'y' && run < 4)
            value %= 100;
        text += QStringLiteral("%1").arg(value, static_cast<int>(run), 10, QLatin1Char('0')).right(run);
        i += run;
    }
    setText(text);
}

void TDateEdit::SetMinDate(int ADay)
{
    FMinDate = ADay;
    // Only a shown date outside the new bound is rewritten; a blank field stays blank.
    if (const int day = Date(); day != NullDate && Clamp(day) != day)
        SetDate(day);
}

void TDateEdit::SetMaxDate(int ADay)
{
    FMaxDate = ADay;
    if (const int day = Date(); day != NullDate && Clamp(day) != day)
        SetDate(day);
}

bool TDateEdit::DoInvalidDate(const QString &AText, int &ANewDate)
{
    bool accept = false;
    // The handler may put a date in ANewDate and set accept; without a handler, the text is
    // refused.
    if (OnInvalidDate)
        OnInvalidDate(this, AText, ANewDate, accept);
    return accept;
}

void TDateEdit::CheckValidDate()
{
    if (IsBlank())
        return;
    const QString shown = displayText();
    QDate date;
    if (TryReadDate(shown, date)) {
        // Rewriting a readable date normalises and clamps it: with 'dd-MM-yyyy', '05-03-24'
        // followed by two blanks becomes '05-03-2024'.
        SetDate(DateToDay(date));
        return;
    }
    int newDate = NullDate;
    if (DoInvalidDate(shown, newDate)) {
        SetDate(newDate);
        return;
    }
    throw EConvertError(Format(QString::fromUtf8(MvPlRes::SInvalidDate), {shown}));
}

// --- calendar -------------------------------------------------------------------------------

bool TDateEdit::DroppedDown() const { return FPopup->isVisible(); }

void TDateEdit::DropDown()
{
    if (DroppedDown() || isReadOnly() || !isEnabled())
        return;
    FCalendar->setMinimumDate(FMinDate != NullDate ? DayToDate(FMinDate) : QDate(100, 1, 1));
    FCalendar->setMaximumDate(FMaxDate != NullDate ? DayToDate(FMaxDate) : QDate(9999, 12, 31));
    const int day = Date();
    // Opens on the shown date, or on today when the field has none, moved inside the bounds.
    FCalendar->setSelectedDate(DayToDate(Clamp(day != NullDate ? day : DateToDay(QDate::currentDate()))));
    // Cleared so that any close not made through CloseUp(true) leaves the text alone.
    FPopupAccepted = false;

    FPopup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The pop-up goes below the field when it fits above the bottom of the screen's free area,
        // else above the field. Horizontally it is kept inside the area, with the left edge
        // winning when the pop-up is wider than the area.
        if (at.y() + FPopup->height() > area.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - FPopup->height());
        at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - FPopup->width())));
    }
    FPopup->move(at);
    FPopup->show();
    FCalendar->setFocus(Qt::PopupFocusReason);
    DoDropDown();
}

void TDateEdit::CloseUp(bool AAccept)
{
    if (!DroppedDown())
        return;
    // The flag is set before hiding because the Hide event runs PopupClosed, which reads it.
    FPopupAccepted = AAccept;
    FPopup->hide(); // PopupClosed follows from the hide
}

void TDateEdit::PopupClosed()
{
    const bool accept = FPopupAccepted;
    FPopupAccepted = false;
    if (accept)
        SetDate(DateToDay(FCalendar->selectedDate()));
    DoCloseUp(accept);
}

bool TDateEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FPopup && AEvent->type() == QEvent::Hide)
        PopupClosed();
    return QLineEdit::eventFilter(AWatched, AEvent);
}

// --- keys and focus -------------------------------------------------------------------------

void TDateEdit::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    if (OnKeyDown)
        OnKeyDown(this, AKey, AShift);
    // Alt+Down and F4 open the calendar; zeroing the key stops keyPressEvent from passing it on to
    // the line edit.
    if ((AKey == Qt::Key_Down && AShift == Qt::AltModifier) || (AKey == Qt::Key_F4 && AShift == Qt::NoModifier)) {
        DropDown();
        AKey = 0;
    }
}

void TDateEdit::keyPressEvent(QKeyEvent *AEvent)
{
    int key = AEvent->key();
    // An exception from a key handler is shown at once and the key is consumed, so the key never
    // reaches the line edit.
    try {
        KeyDown(key, AEvent->modifiers() & ~Qt::KeypadModifier);
    } catch (...) {
        AEvent->accept();
        TMvApplication::ShowCurrentException();
        return;
    }
    if (key == 0) {
        AEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(AEvent);
}

void TDateEdit::keyReleaseEvent(QKeyEvent *AEvent)
{
    QLineEdit::keyReleaseEvent(AEvent);
    int key = AEvent->key();
    if (OnKeyUp)
        OnKeyUp(this, key, AEvent->modifiers() & ~Qt::KeypadModifier);
}

void TDateEdit::focusInEvent(QFocusEvent *AEvent)
{
    QLineEdit::focusInEvent(AEvent);
    // FKeepingFocus is set while focusOutEvent pulls the focus back, so that return does not count
    // as a new entry.
    if (OnEnter && IsUserFocusMove(AEvent->reason()) && !FKeepingFocus)
        OnEnter(this);
}

void TDateEdit::focusOutEvent(QFocusEvent *AEvent)
{
    QLineEdit::focusOutEvent(AEvent);
    const bool userMove = IsUserFocusMove(AEvent->reason());
    if (FCheckOnExit && userMove && !DroppedDown()) {
        try {
            CheckValidDate();
        } catch (...) {
            // The focus stays here. The error box comes once the focus change is over, so no
            // modal loop runs inside it.
            const std::exception_ptr error = std::current_exception();
            // The swallower is made only when a mouse button is still down, that is, when the
            // press that moved the focus has yet to be released.
            if (AEvent->reason() == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton)
                new TClickSwallower(this);
            FKeepingFocus = true;
            setFocus(Qt::OtherFocusReason);
            FKeepingFocus = false;
            // The exception is carried in an exception_ptr and rethrown inside the zero-delay
            // timer, so ShowCurrentException sees it as the current exception.
            QTimer::singleShot(0, this, [error] {
                try {
                    std::rethrow_exception(error);
                } catch (...) {
                    TMvApplication::ShowCurrentException();
                }
            });
            return;
        }
    }
    if (OnExit && userMove)
        OnExit(this);
}

void TDateEdit::resizeEvent(QResizeEvent *AEvent)
{
    QLineEdit::resizeEvent(AEvent);
    PlaceButton();
}

void TDateEdit::PlaceButton()
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // The button is square at the inner height but at least 16 wide, placed at the right inside
    // the frame, and the text margin keeps text from running under it. Example: height 24 and
    // frame 2 give a 20 by 20 button at x = width - 22.
    const int h = qMax(0, height() - 2 * frame);
    const int w = qMax(16, h);
    FButton->setGeometry(width() - frame - w, frame, w, h);
    setTextMargins(0, 0, w, 0);
}

#include "DateEdit.moc"
