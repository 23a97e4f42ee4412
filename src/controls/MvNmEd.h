#pragma once
// The numeric edit: a one-line edit for a decimal number with a fixed number of integer
// digits and decimals. While it has the focus it holds the bare digits the user types,
// filtered key by key; when the focus leaves, it shows the number through its display
// picture (leading zeros, digit grouping; see MvFloatFormat.h). Changes of the number are
// reported by OnValueChanged, apart from the ordinary text change (OnChange).
//
// The decimal separator is the default locale's (a comma under Polish settings); a point is
// never taken in its place.

#include "MvControlEvents.h"
#include "MvExceptions.h"

#include <QClipboard>
#include "MvAlignment.h"

#include <QLineEdit>
#include <QMenu>
#include <exception>
#include <functional>
#include <memory>

// A picture the edit cannot show (scientific notation).
MV_EXCEPTION_CLASS(EBadDisplayFormat, Exception)



using TOnValueChanged = std::function<void(TObject *ASender, double AOldValue, double ANewValue)>;

class TCustomMvNumEdit : public QLineEdit, public TObject {
    Q_OBJECT
public:
    static constexpr int MaxPrecision = 15;

    explicit TCustomMvNumEdit(QWidget *AParent = nullptr);
    ~TCustomMvNumEdit() override;

    // The number in the text; 0 when the text is no number (empty, a lone sign, two
    // separators). With Precision 0 the number is truncated toward zero.
    double Value() const { return GetValue(); }
    // Shows the number through DisplayFormat.
    virtual void SetValue(double AValue);
    // Value truncated toward zero (held within the int range).
    int AsInteger() const;
    // Value as a currency amount in ten-thousandths, rounded to the nearest.
    qint64 AsCurrency() const;

    // Integer digits that fit: MaxLength - Precision - (1 for the separator when Precision
    // > 0) - (1 for the sign when SignedNumber).
    int NumberLength() const;
    // The text is empty.
    bool IsClear() const { return FIsClear; }

    const QString &DisplayFormat() const { return FDisplayFormat; }
    // Raises EBadDisplayFormat for a scientific picture (the old one stays); takes Precision
    // and MaxLength from the picture when ParamInDisplayFormat is set; re-shows the value.
    void SetDisplayFormat(const QString &AValue);
    bool ParamInDisplayFormat() const { return FParamInDisplayFormat; }
    void SetParamInDisplayFormat(bool AValue);
    int Precision() const { return FPrecision; }
    // Refused with an error box when it would leave no integer digit; ignored (the picture
    // decides) while ParamInDisplayFormat is set.
    void SetPrecision(int AValue);
    // The limit of typing; 0 means none. Text the program sets (SetValue, a paste) is not
    // cut to it.
    int MaxLength() const { return FMaxLength; }
    // Here the limit is taken as it is; TMvNumEdit checks it.
    virtual void SetMaxLength(int AValue) { SetBaseMaxLength(AValue); }
    bool SignedNumber() const { return FSignedNumber; }
    void SetSignedNumber(bool AValue) { FSignedNumber = AValue; }
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue);

    // Empties the text.
    virtual void Clear();

    // The clipboard operations of the clipboard keys and the context menu. Paste takes a
    // plain number from the clipboard (error boxes for text that is no number and for a
    // number above MaxPasteValue); a read-only edit refuses it with a beep.
    void Paste(QClipboard::Mode AMode = QClipboard::Clipboard);
    void CopyToClipboard() { copy(); }
    void CutToClipboard();
    // The edit's context menu: Qt's standard one, its Paste going through Paste.
    QMenu *CreateContextMenu();

    TOnValueChanged OnValueChanged;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    virtual QString GetAllowedChars() const;
    virtual double GetValue() const;
    // Puts the sign AKey in front of the number, replacing a sign already there.
    virtual void InsertSign(QChar AKey);
    // Types the decimal separator at the caret, through the key filter.
    virtual void InsertDecimalSeparator();
    virtual bool HasSign() const;
    virtual bool HasDecimalSeparator() const;
    // Runs on every change of the text.
    virtual void Change();
    // The key filter for one typed character.
    virtual void KeyPress(QChar AKey);

    // The limit without the checks (the window's own limit; none for 0).
    void SetBaseMaxLength(int AValue);
    // Precision and MaxLength from the first section of the picture.
    void ApplyFormatParams();
    // Raises EBadDisplayFormat for a scientific picture.
    static void CheckDisplayFormat(const QString &AFormat);
    // NumberLength nines; false when that is no number (NumberLength 0 or less).
    bool MaxPasteValue(double &AValue) const;
    QChar DecimalSeparator() const;
    void ShowSetterError(const QString &AMessage);

    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void inputMethodEvent(QInputMethodEvent *AEvent) override;
    void contextMenuEvent(QContextMenuEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

    // Raises the failure a change handler left while Qt was changing the text.
    void RaiseHeldError();
    // Runs the work of an event handler that Qt called: a failure is shown in the error box
    // here, so no exception ever unwinds through Qt's own frames.
    void ShowErrorsOf(const std::function<void()> &AWork);

private:
    // The platform's handling of an accepted character: OnKeyPress, then the edit inserts it.
    void PlatformKeyPress(QChar AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier);
    void Refuse();
    // The limit lets one more character be typed in place of the selection.
    bool RoomToType() const;
    using QLineEdit::setMaxLength; // the limit goes through SetMaxLength
    using QLineEdit::paste;        // pasting goes through Paste

    TAlignment FAlignment = TAlignment::taLeftJustify;
    QString FDisplayFormat;
    bool FIsClear = false;
    bool FParamInDisplayFormat = false;
    int FPrecision = 0;
    int FMaxLength = 0;
    bool FOperatorWriteTime = false;
    bool FSignedNumber = false;
    double FValueChangedLast = 0;
    std::exception_ptr FHeldError;
};

// The numeric edit the windows use: MaxLength is checked against Precision and the sign.
class TMvNumEdit : public TCustomMvNumEdit {
    Q_OBJECT
public:
    using TCustomMvNumEdit::TCustomMvNumEdit;
    // Ignored (the picture decides) while ParamInDisplayFormat is set; refused with an error
    // box when it leaves no integer digit, unless the current limit is 0 or less.
    void SetMaxLength(int AValue) override;
};
