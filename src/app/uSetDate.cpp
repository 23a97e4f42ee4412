#include "uSetDate.h"

#include "MvActions.h"
#include "MvExceptions.h"
#include "MvRefusal.h"
#include "uHelpContext.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TFSetDate::TFSetDate(QWidget *AParent) : QDialog(AParent)
{
    setObjectName(QStringLiteral("FSetDate"));
    setWindowTitle(QStringLiteral("Zmień datę obliczeń"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetHelpContext(this, hcDateAndEdition);

    Label1 = new QLabel(QStringLiteral("Data:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    DEDate = new QDateEdit(this);
    DEDate->setObjectName(QStringLiteral("DEDate"));
    DEDate->setAccessibleName(QStringLiteral("Data"));
    DEDate->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    DEDate->setCalendarPopup(true);
    DEDate->setMinimumDate(MinimumDate());
    // A year typed before the minimum ends as the minimum rather than as the date the window
    // was opened with.
    DEDate->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    Label1->setBuddy(DEDate);

    BOK = new QPushButton(QStringLiteral("OK"), this);
    BOK->setObjectName(QStringLiteral("BOK"));
    BOK->setAccessibleName(QStringLiteral("OK"));
    BOK->setToolTip(QStringLiteral("Ustawienie wpisanej daty programu"));
    BOK->setDefault(true);
    BOK->setAutoDefault(true);
    // A refused date is a message, and the window stays.
    connect(BOK, &QPushButton::clicked, this, [this] { RunCommand([this] { BOKClick(); }); });

    BCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    BCancel->setObjectName(QStringLiteral("BCancel"));
    BCancel->setAccessibleName(QStringLiteral("Anuluj"));
    BCancel->setToolTip(QStringLiteral("Anulowanie wprowadzonych zmian"));
    BCancel->setAutoDefault(false);
    connect(BCancel, &QPushButton::clicked, this, &QDialog::reject);
    // "Anuluj" always cancels: a click does not take the focus, so leaving the date field
    // does not correct a half-typed date first (Tab still reaches the button).
    BCancel->setFocusPolicy(Qt::TabFocus);
    DEDate->installEventFilter(this);

    // A fixed dialog of 261 x 90: the label and field on top, the buttons at the bottom right.
    setFixedSize(261, 90);
    Label1->setGeometry(12, 16, 40, 22);
    DEDate->setGeometry(56, 14, 120, 24);
    BOK->setGeometry(96, 54, 75, 26);
    BCancel->setGeometry(176, 54, 75, 26);
    setTabOrder(DEDate, BOK);
    setTabOrder(BOK, BCancel);
    DEDate->setFocus();
}

QDate TFSetDate::Date() const { return DEDate->date(); }

void TFSetDate::SetDate(const QDate &ADate)
{
    if (ADate.isValid())
        DEDate->setDate(ADate);
}

bool TFSetDate::Execute(QWidget *AParent, QDate &ADate, std::function<void(const QDate &)> ACheckDate)
{
    TFSetDate window(AParent);
    window.SetDate(ADate);
    window.OnCheckDate = std::move(ACheckDate);
    if (window.exec() != QDialog::Accepted)
        return false;
    ADate = window.Date();
    return true;
}

bool TFSetDate::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Ctrl+D is the main window's "Zmień datę obliczeń"; in this window it must not be the
    // edit's "delete the next character", which changed the date unnoticed.
    if (AWatched == DEDate && (AEvent->type() == QEvent::KeyPress || AEvent->type() == QEvent::ShortcutOverride)) {
        const auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->key() == Qt::Key_D && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
            AEvent->accept();
            return AEvent->type() == QEvent::KeyPress;
        }
    }
    return QDialog::eventFilter(AWatched, AEvent);
}

void TFSetDate::BOKClick()
{
    // The field has taken the typed text over by now (Enter and leaving it both do): what it
    // shows is a day.
    if (OnCheckDate) {
        try {
            OnCheckDate(Date());
        } catch (const EUserRefusal &) {
            // The window stays, with the date ready to be typed over.
            DEDate->setFocus();
            DEDate->selectAll();
            throw;
        }
    }
    accept();
}
