#pragma once
// The six-digit station number field. It takes digits only, at most six; whatever else is
// typed or pasted is refused with a beep, and a seventh digit is simply not taken. Once the
// number is confirmed (the user leaves the field, or the program sets it) it shows as six
// digits with leading zeros, the way the list prints station numbers: 30110 is "030110".
//
// Whichever way the focus comes in (a key, the program, a window closing over it) and on a
// click that drags no selection, the digits are selected, so the number typed next replaces
// them rather than being added to them. A number pasted with the keys always replaces the
// whole number.

#include <QLineEdit>

class StationNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int Digits = 6;

    explicit StationNumberEdit(QWidget *parent = nullptr);

    // The number in the field; 0 when it is empty.
    int value() const;
    // Shows the number with its leading zeros.
    void setValue(int number);
    // The number as the field shows it once confirmed: "030110".
    static QString padded(int number);

signals:
    // The user moved the focus into the field (another window or a menu giving the focus
    // back is no entering).
    void entered();
    // The user moved the focus out of the field; the number is padded by then.
    void left();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The clipboard's text, when it is a number of up to six digits, replaces the number.
    void pasteNumber();
    void pad();
};
