/*
 * Every event is delivered through Guarded, so an exception from any handler is caught, put into
 * words by its kind and shown, and the event then counts as unhandled.
 */
#include "MvApplication.h"

#include "MvDialogs.h"
#include "MvExceptions.h"
#include "MvPlResScreen.h"
#include "MvRefusal.h"


// Empty unless a caller sets it; ShowCurrentException then uses ShowErrorBox.
std::function<void(const QString &)> TMvApplication::ErrorPresenter;

TMvApplication::TMvApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TMvApplication::notify(QObject *AReceiver, QEvent *AEvent)
{
    return Guarded([&] { return QApplication::notify(AReceiver, AEvent); });
}

bool TMvApplication::Guarded(const std::function<bool()> &ADeliver)
{
    try {
        return ADeliver();
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

void TMvApplication::ShowCurrentException()
{
    QString message;
    try {
        // Rethrows the exception in flight so the catch clauses below sort it by type; with none
        // in flight this ends in std::terminate.
        throw;
    } catch (const EUserRefusal &e) {
        // The user is told why not, as a warning: no error happened.
        QString text = e.Message();
        // "\r\n" is replaced first, so it becomes one line break, not two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // A modal dialog that is open is preferred, so the warning appears over it.
        ShowWarning(QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow(),
                    text);
        return;
    } catch (const Exception &e) {
        message = MvPlRes::DisplayText(e);
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    } catch (...) {
        message = QStringLiteral("Nieznany błąd.");
    }
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (ErrorPresenter) {
        ErrorPresenter(message);
        return;
    }
    ShowErrorBox(QApplication::activeWindow(), message);
}
