/*
 * MessageBoxWithCaption builds every box: it translates the standard buttons, picks a default and
 * hands the box to Run, which gives it to the installed hook instead of exec() when one is set.
 * MessageDlg picks caption and icon by kind, and the Show and Confirm helpers call it with fixed
 * buttons. Warnings are held in a list while a TDeferredWarnings count is above zero and shown
 * when the outermost one ends. The beep goes through a replaceable hook the same way.
 */
#include "MvDialogs.h"

#include <QPointer>
#include <utility>

#include "MvPlResScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>

namespace {

// Function-local statics exist at their first use, whatever the order of static initialisation.
TMessageBoxHook &BoxHook()
{
    static TMessageBoxHook hook;
    return hook;
}

std::function<void()> &BeepHook()
{
    static std::function<void()> hook;
    return hook;
}

// Catalogue texts are read as UTF-8.
QString PlText(const char *AText) { return QString::fromUtf8(AText); }

// Polish button texts from the catalogue, so the boxes read the same whether or not Qt's
// translation files are present on the machine.
void TranslateButtons(QMessageBox &ABox)
{
    static const struct {
        QMessageBox::StandardButton Button;
        const char *Text;
    } texts[] = {
        {QMessageBox::Ok, MvPlRes::SMsgDlgOK},         {QMessageBox::Cancel, MvPlRes::SMsgDlgCancel},
        {QMessageBox::Yes, MvPlRes::SMsgDlgYes},       {QMessageBox::No, MvPlRes::SMsgDlgNo},
        {QMessageBox::Abort, MvPlRes::SMsgDlgAbort},   {QMessageBox::Retry, MvPlRes::SMsgDlgRetry},
        {QMessageBox::Ignore, MvPlRes::SMsgDlgIgnore}, {QMessageBox::Close, MvPlRes::SCloseButton},
        {QMessageBox::Help, MvPlRes::SMsgDlgHelp},     {QMessageBox::YesToAll, MvPlRes::SMsgDlgYesToAll},
        {QMessageBox::NoToAll, MvPlRes::SMsgDlgNoToAll},
    };
    // Only buttons the box has are renamed; a button it lacks comes back null and is skipped.
    for (const auto &t : texts)
        if (QAbstractButton *b = ABox.button(t.Button))
            b->setText(PlText(t.Text));
}

QMessageBox::StandardButton Run(QMessageBox &ABox)
{
    // The hook answers in place of the user; the box is never shown.
    if (BoxHook())
        return BoxHook()(ABox);
    // For a box of standard buttons, exec() returns the StandardButton value chosen.
    return static_cast<QMessageBox::StandardButton>(ABox.exec());
}

} // namespace

QMessageBox::StandardButton MessageBoxWithCaption(QWidget *AParent, const QString &ACaption,
                                                  const QString &AMessage, QMessageBox::Icon AIcon,
                                                  QMessageBox::StandardButtons AButtons)
{
    // With a null AParent and no active window, the box has no parent.
    QMessageBox box(AIcon, ACaption, AMessage, AButtons, AParent ? AParent : QApplication::activeWindow());
    TranslateButtons(box);
    // The first button of the usual order is the default one, as Yes is for a question.
    for (QMessageBox::StandardButton b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Retry})
        if (AButtons.testFlag(b)) {
            box.setDefaultButton(b);
            break;
        }
    return Run(box);
}

QMessageBox::StandardButton MessageDlg(QWidget *AParent, const QString &AMessage, TMsgDlgType AType,
                                       QMessageBox::StandardButtons AButtons)
{
    switch (AType) {
    case TMsgDlgType::mtWarning:
        return MessageBoxWithCaption(AParent, PlText(MvPlRes::SMsgDlgWarning), AMessage, QMessageBox::Warning, AButtons);
    case TMsgDlgType::mtError:
        return MessageBoxWithCaption(AParent, PlText(MvPlRes::SMsgDlgError), AMessage, QMessageBox::Critical, AButtons);
    case TMsgDlgType::mtInformation:
        return MessageBoxWithCaption(AParent, PlText(MvPlRes::SMsgDlgInformation), AMessage, QMessageBox::Information,
                                     AButtons);
    case TMsgDlgType::mtConfirmation:
        // Confirmation, and any value outside the enum, falls out to the question box below.
        break;
    }
    return MessageBoxWithCaption(AParent, PlText(MvPlRes::SMsgDlgConfirm), AMessage, QMessageBox::Question, AButtons);
}

namespace {

struct THeldWarning {
    // A parent deleted while its warning is held reads as null, and the box then goes to the
    // active window.
    QPointer<QWidget> Parent;
    QString Message;
};
// Nesting depth of the live TDeferredWarnings objects.
int GWarningsDeferred = 0;
QList<THeldWarning> GHeldWarnings;

} // namespace

void ShowWarning(QWidget *AParent, const QString &AMessage)
{
    if (GWarningsDeferred > 0) {
        GHeldWarnings.append({AParent, AMessage});
        return;
    }
    MessageDlg(AParent, AMessage, TMsgDlgType::mtWarning, QMessageBox::Ok);
}

TDeferredWarnings::TDeferredWarnings() { ++GWarningsDeferred; }

TDeferredWarnings::~TDeferredWarnings()
{
    // Only the destructor that brings the count to zero shows the held warnings.
    if (--GWarningsDeferred > 0)
        return;
    // The list is taken out before showing: each box runs the event loop, and a warning raised
    // meanwhile is shown at once, as the count is already zero, instead of being appended to the
    // list in use.
    const QList<THeldWarning> held = std::exchange(GHeldWarnings, {});
    for (const THeldWarning &warning : held)
        MessageDlg(warning.Parent.data(), warning.Message, TMsgDlgType::mtWarning, QMessageBox::Ok);
}

void ShowError(QWidget *AParent, const QString &AMessage)
{
    MessageDlg(AParent, AMessage, TMsgDlgType::mtError, QMessageBox::Ok);
}

void ShowInformation(QWidget *AParent, const QString &AMessage)
{
    MessageDlg(AParent, AMessage, TMsgDlgType::mtInformation, QMessageBox::Ok);
}

bool ConfirmYesNo(QWidget *AParent, const QString &AMessage)
{
    // Anything but Yes gives false.
    return MessageDlg(AParent, AMessage, TMsgDlgType::mtConfirmation, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void ShowErrorBox(QWidget *AParent, const QString &AMessage)
{
    QString message = AMessage;
    // Callers other than ShowCurrentException may pass "\r" line breaks too.
    message.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    MessageBoxWithCaption(AParent, PlText(MvPlRes::SExceptTitle), message, QMessageBox::Critical, QMessageBox::Ok);
}

QString MainWindowCaption()
{
    // With several visible main windows, the order of topLevelWidgets decides which caption wins.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible() && !w->windowTitle().isEmpty())
            return w->windowTitle();
    return QApplication::applicationDisplayName();
}

void MvBeep()
{
    // A set hook replaces the system beep entirely.
    if (BeepHook())
        BeepHook()();
    else
        QApplication::beep();
}

void SetMessageBoxHook(TMessageBoxHook AHook) { BoxHook() = std::move(AHook); }

void SetBeepHook(std::function<void()> AHook) { BeepHook() = std::move(AHook); }
