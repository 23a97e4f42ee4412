#pragma once
// The program's message boxes: warnings, errors, information and Yes/No questions with the
// Polish captions and buttons of the catalogue (MvPlRes), the box that shows an error nobody
// handled, and the beep that refuses a key.
//
// Every box is modal. A test (or any run without a user) installs a hook that receives the
// fully built box instead of showing it, and answers for the user.

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

// A modal box with the caption of its kind ("Ostrzeżenie", "Błąd", "Informacja",
// "Potwierdzenie"), its icon and the given buttons in Polish; returns the button chosen.
// A null parent means the active window.
QMessageBox::StandardButton MessageDlg(QWidget *AParent, const QString &AMessage, TMsgDlgType AType,
                                       QMessageBox::StandardButtons AButtons);
// The same with a caption of the caller's.
QMessageBox::StandardButton MessageBoxWithCaption(QWidget *AParent, const QString &ACaption,
                                                  const QString &AMessage, QMessageBox::Icon AIcon,
                                                  QMessageBox::StandardButtons AButtons = QMessageBox::Ok);

// A warning with the button OK (held back while a TDeferredWarnings is alive).
void ShowWarning(QWidget *AParent, const QString &AMessage);

// While one lives, warnings are collected instead of shown; the outermost one shows them when
// it goes. A warning's message box runs the event loop, and work that hands new data to
// several windows must finish before anything else can look at them.
class TDeferredWarnings {
public:
    TDeferredWarnings();
    ~TDeferredWarnings();
    TDeferredWarnings(const TDeferredWarnings &) = delete;
    TDeferredWarnings &operator=(const TDeferredWarnings &) = delete;
};
// An error with the button OK.
void ShowError(QWidget *AParent, const QString &AMessage);
// Information with the button OK.
void ShowInformation(QWidget *AParent, const QString &AMessage);
// A question with "&Tak" and "&Nie"; true when the user answers Yes. Escape answers No.
bool ConfirmYesNo(QWidget *AParent, const QString &AMessage);

// The box for an error that left an event handler or stopped the start-up: caption
// "Błąd aplikacji", the error icon, the button OK. AMessage is shown as it is: an error is
// put into words by MvPlRes::DisplayText (TMvApplication::ShowCurrentException).
void ShowErrorBox(QWidget *AParent, const QString &AMessage);

// The caption of the program's main window (the first visible top-level main window), or
// the application's display name when there is none; boxes of the controls carry it.
QString MainWindowCaption();

// The system beep for a refused key.
void MvBeep();

// Receives each box in place of showing it; returns the answer. An empty hook shows boxes.
using TMessageBoxHook = std::function<QMessageBox::StandardButton(QMessageBox &ABox)>;
void SetMessageBoxHook(TMessageBoxHook AHook);
// Replaces the beep (tests count beeps). An empty hook beeps.
void SetBeepHook(std::function<void()> AHook);
