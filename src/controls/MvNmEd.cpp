#include "MvNmEd.h"

#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvFloatFormat.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QScopeGuard>
#include <climits>
#include <cmath>
#include <utility>

namespace {

const char *const STooLargeInClipboard = "Wartość liczbowa w schowku jest za duża.";
const char *const SBadFormatInClipboard = "Wartość w schowku ma nieprawidłowy format.";
const char *const SBadDisplayFormat = "DisplayFormat can't be in scientific notation";
const char *const SMaxLengthTooSmall = "MaxLength can't be less or equal than ";
const char *const SPrecisionTooLarge = "Precision can't be more and equal than MaxLength.";

// The character a key types, as the user's keyboard gives it: printable text, Backspace, or
// the control character of Ctrl with a letter (Ctrl+C types 3). Enter, Escape, Tab and
// Delete are keys of the window, not characters of the edit: they keep their usual work
// (default and cancel buttons, focus moves, deleting).
bool TypedChar(const QKeyEvent *AEvent, QChar &AChar)
{
    const int key = AEvent->key();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
        return false;
    case Qt::Key_Backspace:
        AChar = QChar(8);
        return true;
    default:
        break;
    }
    const Qt::KeyboardModifiers mods = AEvent->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    const bool alt = mods.testFlag(Qt::AltModifier);
    if (ctrl && !alt) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            AChar = QChar(key - Qt::Key_A + 1);
            return true;
        }
        return false;
    }
    if ((alt && !ctrl) || mods.testFlag(Qt::MetaModifier))
        return false; // accelerators of the window
    const QString text = AEvent->text();
    if (text.size() != 1 || text.at(0).unicode() == 127)
        return false;
    AChar = text.at(0);
    return true;
}

Qt::Key KeyOf(QChar AChar)
{
    if (AChar.unicode() == 8)
        return Qt::Key_Backspace;
    if (AChar.unicode() >= 0x20 && AChar.unicode() < 0x7f)
        return static_cast<Qt::Key>(AChar.toUpper().unicode()); // Qt::Key equals Latin-1 for these
    return Qt::Key_unknown;
}

// Focus moves the user makes inside a window, as opposed to a window or menu taking it.
bool IsUserFocusMove(Qt::FocusReason AReason)
{
    return AReason != Qt::ActiveWindowFocusReason && AReason != Qt::PopupFocusReason
        && AReason != Qt::MenuBarFocusReason;
}

} // namespace

TCustomMvNumEdit::TCustomMvNumEdit(QWidget *AParent) : QLineEdit(AParent)
{
    // Dropped text would bypass the key filter; the edit takes numbers by typing and Paste.
    setAcceptDrops(false);
    SetBaseMaxLength(0);
    // The handlers of a change run inside Qt's line control, which must never be unwound by
    // an exception: a failure is held here and raised again once Qt has returned.
    connect(this, &QLineEdit::textChanged, this, [this] {
        try {
            Change();
        } catch (...) {
            if (!FHeldError)
                FHeldError = std::current_exception();
        }
    });
    setText(QStringLiteral("0"));
}

TCustomMvNumEdit::~TCustomMvNumEdit() = default;

QChar TCustomMvNumEdit::DecimalSeparator() const
{
    const QString s = QLocale().decimalPoint();
    return s.isEmpty() ? QChar(u'.') : s.at(0);
}

QString TCustomMvNumEdit::GetAllowedChars() const
{
    QString chars = QStringLiteral("0123456789");
    chars += QChar(8);
    if (FPrecision > 0)
        chars += DecimalSeparator();
    if (FSignedNumber)
        chars += QStringLiteral("-+");
    return chars;
}

double TCustomMvNumEdit::GetValue() const
{
    const QString allowed = GetAllowedChars() + DecimalSeparator();
    QString number;
    for (QChar c : text())
        if (allowed.contains(c))
            number += c;
    double value = 0;
    if (!TryStrToFloat(number, value, QLocale(), false))
        return 0;
    return FPrecision == 0 ? std::trunc(value) : value;
}

void TCustomMvNumEdit::SetValue(double AValue)
{
    setText(FormatFloat(FDisplayFormat, AValue));
    RaiseHeldError();
}

void TCustomMvNumEdit::RaiseHeldError()
{
    if (FHeldError)
        std::rethrow_exception(std::exchange(FHeldError, nullptr));
}

void TCustomMvNumEdit::ShowErrorsOf(const std::function<void()> &AWork)
{
    try {
        AWork();
        RaiseHeldError();
    } catch (...) {
        FHeldError = nullptr;
        TMvApplication::ShowCurrentException();
    }
}

int TCustomMvNumEdit::AsInteger() const
{
    const double v = std::trunc(Value());
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

qint64 TCustomMvNumEdit::AsCurrency() const { return std::llround(Value() * 10000.0); }


int TCustomMvNumEdit::NumberLength() const
{
    return FMaxLength - FPrecision - (FPrecision > 0 ? 1 : 0) - (FSignedNumber ? 1 : 0);
}

bool TCustomMvNumEdit::HasSign() const
{
    const QString t = text();
    return !t.isEmpty() && (t.at(0) == u'-' || t.at(0) == u'+');
}

bool TCustomMvNumEdit::HasDecimalSeparator() const { return text().contains(DecimalSeparator()); }

void TCustomMvNumEdit::SetBaseMaxLength(int AValue)
{
    // The limit bounds typing only (RoomToType): Qt's own limit would also cut the text the
    // program sets, and a grouped read-out ("1 234 567") is longer than its digits.
    FMaxLength = AValue;
}

bool TCustomMvNumEdit::RoomToType() const
{
    return FMaxLength <= 0 || text().size() - selectedText().size() < FMaxLength;
}

void TCustomMvNumEdit::CheckDisplayFormat(const QString &AFormat)
{
    const QString bare = StripFormatLiterals(AFormat).toUpper();
    if (bare.contains(QStringLiteral("E+")) || bare.contains(QStringLiteral("E-")))
        throw EBadDisplayFormat(QString::fromUtf8(SBadDisplayFormat));
}

void TCustomMvNumEdit::ApplyFormatParams()
{
    const QString section = StripFormatLiterals(FDisplayFormat.section(u';', 0, 0));
    const qsizetype point = section.indexOf(u'.');
    const QString intPart = point < 0 ? section : section.left(point);
    const QString fracPart = point < 0 ? QString() : section.mid(point);
    FPrecision = qMin<int>(MaxPrecision, static_cast<int>(fracPart.count(u'#') + fracPart.count(u'0')));
    const int digits = static_cast<int>(intPart.count(u'#') + intPart.count(u'0'));
    SetBaseMaxLength(digits + FPrecision + (FPrecision > 0 ? 1 : 0));
}

void TCustomMvNumEdit::SetDisplayFormat(const QString &AValue)
{
    CheckDisplayFormat(AValue);
    FDisplayFormat = AValue;
    if (FParamInDisplayFormat)
        ApplyFormatParams();
    SetValue(GetValue());
}

void TCustomMvNumEdit::SetParamInDisplayFormat(bool AValue)
{
    FParamInDisplayFormat = AValue;
    if (AValue)
        ApplyFormatParams();
}

void TCustomMvNumEdit::ShowSetterError(const QString &AMessage)
{
    MessageBoxWithCaption(this, MainWindowCaption(), AMessage, QMessageBox::Critical);
}

void TCustomMvNumEdit::SetPrecision(int AValue)
{
    if (FParamInDisplayFormat) {
        ApplyFormatParams();
        return;
    }
    AValue = qBound(0, AValue, MaxPrecision);
    const int room = FMaxLength - AValue - (AValue > 0 ? 1 : 0) - (FSignedNumber ? 1 : 0);
    if (room > 0 || FMaxLength < 1)
        FPrecision = AValue;
    else
        ShowSetterError(QString::fromUtf8(SPrecisionTooLarge));
}

void TMvNumEdit::SetMaxLength(int AValue)
{
    if (ParamInDisplayFormat()) {
        ApplyFormatParams();
        return;
    }
    const int reserved = (Precision() > 0 ? 1 : 0) + Precision() + (SignedNumber() ? 1 : 0);
    if (AValue - reserved > 0 || MaxLength() <= 0)
        SetBaseMaxLength(AValue);
    else
        ShowSetterError(QString::fromUtf8(SMaxLengthTooSmall) + QString::number(reserved) + u'.');
}

void TCustomMvNumEdit::SetAlignment(TAlignment AValue)
{
    if (FAlignment == AValue)
        return;
    FAlignment = AValue;
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (AValue == TAlignment::taRightJustify)
        horizontal = Qt::AlignRight;
    else if (AValue == TAlignment::taCenter)
        horizontal = Qt::AlignHCenter;
    setAlignment(horizontal | Qt::AlignVCenter);
}

void TCustomMvNumEdit::Clear()
{
    clear();
    FIsClear = true;
    RaiseHeldError();
}

void TCustomMvNumEdit::Change()
{
    if (OnChange)
        OnChange(this);
    FIsClear = text().isEmpty();
    const double value = GetValue();
    if (value != FValueChangedLast) {
        const double old = FValueChangedLast;
        FValueChangedLast = value;
        if (OnValueChanged)
            OnValueChanged(this, old, value);
    }
}

// --- keys -----------------------------------------------------------------------------------

void TCustomMvNumEdit::Refuse() { MvBeep(); }

void TCustomMvNumEdit::PlatformKeyPress(QChar AKey, Qt::KeyboardModifiers AModifiers)
{
    if (OnKeyPress) {
        OnKeyPress(this, AKey);
        if (AKey.isNull())
            return;
    }
    if (AKey.unicode() != 8 && !RoomToType())
        return;
    QKeyEvent typed(QEvent::KeyPress, KeyOf(AKey), AModifiers, QString(AKey));
    QLineEdit::keyPressEvent(&typed);
}

void TCustomMvNumEdit::InsertSign(QChar AKey)
{
    FOperatorWriteTime = true;
    const auto restore = qScopeGuard([this] { FOperatorWriteTime = false; });
    int p = cursorPosition();
    setCursorPosition(0);
    if (HasSign())
        del();
    else
        ++p;
    QKeyEvent typed(QEvent::KeyPress, KeyOf(AKey), Qt::NoModifier, QString(AKey));
    keyPressEvent(&typed);
    setCursorPosition(p);
}

void TCustomMvNumEdit::InsertDecimalSeparator() { KeyPress(DecimalSeparator()); }

void TCustomMvNumEdit::KeyPress(QChar AKey)
{
    if (!GetAllowedChars().contains(AKey)) {
        Refuse();
        return;
    }
    if (isReadOnly())
        return; // nothing of a read-only edit changes by typing
    if (hasSelectedText())
        del();
    if (AKey == u'-' || AKey == u'+') {
        InsertSign(AKey);
        return;
    }
    if (AKey.unicode() == 8) {
        PlatformKeyPress(AKey);
        return;
    }
    const QChar separator = DecimalSeparator();
    if (AKey == separator) {
        if (HasDecimalSeparator())
            Refuse();
        else
            PlatformKeyPress(AKey);
        return;
    }

    // A digit.
    const QString t = text();
    const int s = cursorPosition();
    const int n = NumberLength();
    const bool hasSeparator = HasDecimalSeparator();
    const qsizetype integerLength = hasSeparator ? t.indexOf(separator) : t.size();
    if (integerLength == n && s <= n && hasSeparator) {
        Refuse(); // the integer part is full and the caret is in it
        return;
    }
    if (s != n || s == FMaxLength - (FSignedNumber ? 1 : 0) || hasSeparator || HasSign()) {
        const qsizetype d = t.indexOf(separator) + 1; // 1-based; 0 when none
        if (d == 0 || s < d) {
            PlatformKeyPress(AKey);
            return;
        }
        const qsizetype decimals = t.size() - d;
        if (decimals < FPrecision)
            PlatformKeyPress(AKey);
        else
            Refuse();
        return;
    }
    // The caret stands right after a full integer part: the separator comes by itself.
    InsertDecimalSeparator();
    PlatformKeyPress(AKey);
}

void TCustomMvNumEdit::keyPressEvent(QKeyEvent *AEvent)
{
    ShowErrorsOf([&] {
        if (FOperatorWriteTime) {
            if (RoomToType())
                QLineEdit::keyPressEvent(AEvent);
            return;
        }
        const Qt::KeyboardModifiers shift = AEvent->modifiers() & ~Qt::KeypadModifier;
        if (OnKeyDown) {
            int key = AEvent->key();
            OnKeyDown(this, key, shift);
            if (key == 0) {
                AEvent->accept();
                return;
            }
        }
        // Paste keys other than Ctrl+V (Shift+Insert, the Paste key) paste at once; Ctrl+V
        // pastes when the V is let go.
        if (AEvent->matches(QKeySequence::Paste) && AEvent->key() != Qt::Key_V) {
            Paste();
            AEvent->accept();
            return;
        }
        // Ctrl+A selects the whole number, as in every other edit of the desktop, so that
        // typing replaces it; the other Ctrl+letters stay characters the filter refuses.
        if (AEvent->matches(QKeySequence::SelectAll)) {
            selectAll();
            AEvent->accept();
            return;
        }
        QChar typed;
        if (!TypedChar(AEvent, typed)) {
            QLineEdit::keyPressEvent(AEvent);
            return;
        }
        AEvent->accept();
        if (typed.unicode() == 8) {
            // Backspace keeps its modifiers (Ctrl+Backspace deletes a word).
            if (!GetAllowedChars().contains(typed)) {
                Refuse();
                return;
            }
            if (isReadOnly())
                return;
            if (OnKeyPress) {
                OnKeyPress(this, typed);
                if (typed.isNull())
                    return;
            }
            QLineEdit::keyPressEvent(AEvent);
            return;
        }
        KeyPress(typed);
    });
}

void TCustomMvNumEdit::keyReleaseEvent(QKeyEvent *AEvent)
{
    ShowErrorsOf([&] {
        QLineEdit::keyReleaseEvent(AEvent);
        const Qt::KeyboardModifiers shift = AEvent->modifiers() & ~Qt::KeypadModifier;
        int key = AEvent->key();
        if (OnKeyUp)
            OnKeyUp(this, key, shift);
        if (AEvent->isAutoRepeat() || shift != Qt::ControlModifier)
            return;
        switch (key) {
        case Qt::Key_C:
            CopyToClipboard();
            break;
        case Qt::Key_V:
            Paste();
            break;
        case Qt::Key_X:
            CutToClipboard();
            break;
        default:
            break;
        }
    });
}

void TCustomMvNumEdit::inputMethodEvent(QInputMethodEvent *AEvent)
{
    ShowErrorsOf([&] {
        // Text committed by an input method goes through the key filter character by character.
        const QString committed = AEvent->commitString();
        AEvent->accept();
        for (QChar c : committed)
            KeyPress(c);
    });
}

// --- clipboard ------------------------------------------------------------------------------

bool TCustomMvNumEdit::MaxPasteValue(double &AValue) const
{
    const int n = NumberLength();
    return n > 0 && TryStrToFloat(QString(n, u'9'), AValue);
}

void TCustomMvNumEdit::Paste(QClipboard::Mode AMode)
{
    if (isReadOnly()) {
        Refuse(); // a read-out shows what the program computed, never a pasted number
        return;
    }
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(AMode);
    if (!data || !data->hasText())
        return;
    double value = 0;
    double limit = 0;
    if (!TryStrToFloat(data->text(), value) || !MaxPasteValue(limit)) {
        MessageDlg(this, QString::fromUtf8(SBadFormatInClipboard), TMsgDlgType::mtError, QMessageBox::Ok);
        return;
    }
    if (value > limit) {
        MessageDlg(this, QString::fromUtf8(STooLargeInClipboard), TMsgDlgType::mtError, QMessageBox::Ok);
        return;
    }
    SetValue(value);
}

void TCustomMvNumEdit::CutToClipboard()
{
    if (!isReadOnly())
        cut();
}

QMenu *TCustomMvNumEdit::CreateContextMenu()
{
    QMenu *menu = createStandardContextMenu();
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(pasteText)) {
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this] { ShowErrorsOf([this] { Paste(); }); });
            action->setEnabled(!isReadOnly());
        }
    }
    return menu;
}

void TCustomMvNumEdit::contextMenuEvent(QContextMenuEvent *AEvent)
{
    ShowErrorsOf([&] {
        std::unique_ptr<QMenu> menu(CreateContextMenu());
        menu->exec(AEvent->globalPos());
    });
}

void TCustomMvNumEdit::mouseReleaseEvent(QMouseEvent *AEvent)
{
    ShowErrorsOf([&] {
        if (AEvent->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
            Paste(QClipboard::Selection);
            AEvent->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(AEvent);
        // A click selects the digits, as Tab does, so typing or pasting replaces them (the
        // press put the caret at the click); a selection dragged by the user stays.
        if (AEvent->button() == Qt::LeftButton && !hasSelectedText())
            selectAll();
    });
}

// --- focus ----------------------------------------------------------------------------------

// A context menu or another window taking the focus for a while is no entering or leaving:
// the text stays as the user is typing it.
void TCustomMvNumEdit::focusInEvent(QFocusEvent *AEvent)
{
    ShowErrorsOf([&] {
        const bool entered = IsUserFocusMove(AEvent->reason());
        if (entered) {
            // For editing: the picture's digits without grouping or literals (1 234 becomes
            // 1234, 000123 stays 000123).
            const QString allowed = GetAllowedChars();
            QString bare;
            for (QChar c : FormatFloat(FDisplayFormat, GetValue()))
                if (allowed.contains(c))
                    bare += c;
            setText(bare);
        }
        QLineEdit::focusInEvent(AEvent);
        // Whichever way the focus comes (a key, the program, a message box or another window
        // closing) the digits are selected, so what is typed next replaces them; a click
        // selects them when it is let go, a context menu leaves the selection it was opened on.
        if (AEvent->reason() != Qt::MouseFocusReason && AEvent->reason() != Qt::PopupFocusReason)
            selectAll();
        if (entered && OnEnter)
            OnEnter(this);
    });
}

void TCustomMvNumEdit::focusOutEvent(QFocusEvent *AEvent)
{
    ShowErrorsOf([&] {
        QLineEdit::focusOutEvent(AEvent);
        if (!IsUserFocusMove(AEvent->reason()))
            return;
        SetValue(GetValue());
        update();
        if (OnExit)
            OnExit(this);
    });
}
