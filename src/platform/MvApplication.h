#pragma once
// The program's application object. An exception that leaves an event handler is shown in
// the error box and the program goes on: Qt itself never sees an exception.

#include <QApplication>
#include <functional>

class TMvApplication : public QApplication {
    Q_OBJECT
public:
    TMvApplication(int &argc, char **argv);

    bool notify(QObject *AReceiver, QEvent *AEvent) override;

    // Runs ADeliver; an exception it raises is shown and counts as an unhandled event.
    static bool Guarded(const std::function<bool()> &ADeliver);

    // Shows the message of the exception being handled (call from a catch block): a
    // refusal of the user's (EUserRefusal) as a warning box, anything else through
    // ErrorPresenter.
    static void ShowCurrentException();

    // How an error message reaches the user; the error box ("Błąd aplikacji") by default.
    static std::function<void(const QString &AMessage)> ErrorPresenter;
};
