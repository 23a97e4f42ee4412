/*
 * Builds the read-only result panel and the free helpers the pages share for the date text and the
 * pending note. The panel is a caption panel holding one vertical column of labelled fields (date,
 * two junction names, distance) with the note under them. SetData fills the fields from one
 * candidate and Clear empties them. SetPending shows or hides the note and sets the distance
 * field's accessible description to match.
 */
#include "uFrWynik.h"

#include "KilometreField.h"
#include "CaptionPanel.h"
#include "ReadOnlyField.h"
#include "uDistanceContext.h"
#include "uWOTData.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Adds a label above AEdit and returns AEdit, so the caller can create, set up and keep the field
// in one expression. The label is the field's buddy, so its accelerator and screen readers tie the
// two together. ClickFocus keeps the field out of tabbing, though a click can still focus it.
QLineEdit *MakeField(QWidget *AParent, QVBoxLayout *ALayout, const QString &ALabel, const char *AName, QLineEdit *AEdit)
{
    auto *label = new QLabel(ALabel, AParent);
    AEdit->setObjectName(QString::fromLatin1(AName));
    MakeReadOnlyField(AEdit);
    AEdit->setFocusPolicy(Qt::ClickFocus);
    QString accessible = ALabel;
    // The accessible name is the label without its last character: "Na dzień:" gives "Na dzień",
    // so every label passed here is expected to end in a colon.
    accessible.chop(1);
    AEdit->setAccessibleName(accessible);
    label->setBuddy(AEdit);
    ALayout->addWidget(label);
    ALayout->addWidget(AEdit);
    return AEdit;
}

// Only the Base role changes (the text area's background); the rest of the field's palette stays
// as it was.
void SetBack(QLineEdit *AEdit, const QColor &AColor)
{
    QPalette pal = AEdit->palette();
    pal.setColor(QPalette::Base, AColor);
    AEdit->setPalette(pal);
}

} // namespace

// An invalid date gives an empty text; a valid one shows the zero-padded day first, then the month
// and the four-digit year, joined by dashes.
QString DistanceDayText(const QDate &ADay) { return ADay.isValid() ? ADay.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

QLabel *MakePendingNote(QWidget *AParent)
{
    auto *note = new QLabel(QStringLiteral("Wynik zostanie obliczony po wybraniu stacji."), AParent);
    note->setObjectName(QStringLiteral("LOczekuje"));
    note->setWordWrap(true);
    // In italics, as the station field being edited is drawn. No accessible name of its
    // own: a screen reader reads the text itself.
    QFont font = note->font();
    font.setItalic(true);
    note->setFont(font);
    // Starts hidden; only ShowPendingNote makes it visible.
    note->hide();
    return note;
}

void ShowPendingNote(QLabel *ANote, QWidget *AFigure, bool APending)
{
    ANote->setVisible(APending);
    // While pending, the figure's accessible description carries the note's text, so a screen
    // reader on the empty distance field also hears why it is empty; clearing it afterwards stops
    // a stale explanation being read out.
    AFigure->setAccessibleDescription(APending ? ANote->text() : QString());
}

TFrWynik::TFrWynik(QWidget *AOwner) : QFrame(AOwner)
{
    setObjectName(QStringLiteral("FrWynik"));
    setProperty("helpContext", int(HelpContext));
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    GBResult = MakeCaptionPanel(QStringLiteral("Wynik:"), this);
    GBResult->setObjectName(QStringLiteral("GBResult"));
    frameLayout->addWidget(GBResult);

    auto *body = new QWidget(GBResult);
    GBResult->SetContentWidget(body);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);

    EDay = MakeField(body, layout, QStringLiteral("Na dzień:"), "EDay", new QLineEdit(body));
    EDay->setMaximumWidth(120);
    EStation1Name = MakeField(body, layout, QStringLiteral("Przez stację węzłową:"), "EStation1Name", new QLineEdit(body));
    EStation2Name = MakeField(body, layout, QStringLiteral("i stację węzłową:"), "EStation2Name", new QLineEdit(body));
    NEDistance = new KilometreField(body);
    // The KilometreField is set up through MakeField as a plain QLineEdit (label, name, read-only
    // look). Its pointer is kept from the new rather than from MakeField's return, which has the
    // base type.
    MakeField(body, layout, QStringLiteral("Odległość (km):"), "NEDistance", NEDistance);
    NEDistance->setMaximumWidth(200);
    LOczekuje = MakePendingNote(body);
    layout->addWidget(LOczekuje);
    layout->addStretch(1);

    Clear();
    // Fonts: the junction names in bold one point larger, the distance 16 points larger.
    for (QLineEdit *edit : {EStation1Name, EStation2Name}) {
        QFont font = edit->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() + 1);
        edit->setFont(font);
    }
    QFont big = NEDistance->font();
    big.setPointSizeF(big.pointSizeF() + 16);
    NEDistance->setFont(big);
}

void TFrWynik::Clear()
{
    EDay->clear();
    EStation1Name->clear();
    EStation2Name->clear();
    NEDistance->clearKilometres();
}

void TFrWynik::SetData(const TWOTDistanceData *AData, const QDate &ADay)
{
    EDay->setText(DistanceDayText(ADay));
    // AData must not be null. A candidate without a junction station shows an empty field for it.
    const TWOTStationData *st1 = AData->StWezlowa1Data();
    const TWOTStationData *st2 = AData->StWezlowa2Data();
    EStation1Name->setText(st1 ? st1->Nazwa() : QString());
    EStation2Name->setText(st2 ? st2->Nazwa() : QString());
    // setText leaves the cursor at the end, which scrolls a long name to its tail; putting it back
    // at 0 shows the name's beginning.
    EStation1Name->setCursorPosition(0);
    EStation2Name->setCursorPosition(0);
    NEDistance->setKilometres(AData->Odleglosc());
}

void TFrWynik::SetPending(bool APending) { ShowPendingNote(LOczekuje, NEDistance, APending); }

void TFrWynik::SetColStacjaWez1Back(const QColor &AColor) { SetBack(EStation1Name, AColor); }
void TFrWynik::SetColStacjaWez2Back(const QColor &AColor) { SetBack(EStation2Name, AColor); }
