#pragma once
// The kit's date field: the date edit (DateEdit.h) that checks its text on exit, shows a
// drop-down arrow and a four-digit year, steps the day, month or year under the caret with
// Up and Down, tells when its calendar drops down and closes, and refuses a text that is no
// date with an MvException "'<text>' nie jest prawidłową wartością daty".

#include "DateEdit.h"

// The calendar closed; AAccept: a date was chosen rather than the calendar cancelled.
using TOnDateCloseUp = std::function<void(TObject *ASender, bool AAccept)>;

class TMvDateEdit : public TDateEdit {
    Q_OBJECT
public:
    explicit TMvDateEdit(QWidget *AParent = nullptr);

    // Up and Down step the date (on by default; never in a read-only field).
    bool AllowDateIncrement() const { return FAllowDateIncrement; }
    void SetAllowDateIncrement(bool AValue) { FAllowDateIncrement = AValue; }

    // Moves the date one step (+1 or -1) in the element of the format at the caret: a day, a
    // calendar month or a year (the day held within the target month: 31 March back a month
    // is the last day of February). Raises Exception when no element stands at the caret.
    // The caret stays where it was.
    void StepDate(int ADelta);

    TOnDateCloseUp OnCloseUp;
    TNotifyEvent OnDropDown;

protected:
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    void DoDropDown() override;
    void DoCloseUp(bool AAccept) override;
    bool DoInvalidDate(const QString &AText, int &ANewDate) override;

private:
    bool FAllowDateIncrement = true;
};
