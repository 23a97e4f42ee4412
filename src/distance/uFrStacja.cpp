#include "uFrStacja.h"

#include "MvApplication.h"
#include "MvDialogs.h"
#include "MvExceptions.h"
#include "NumberText.h"
#include "StationNumberEdit.h"
#include "ReadOnlyField.h"
#include "uStationPick.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QValidator>
#include <utility>
#include <QVBoxLayout>
#include <utility>

namespace {

const char *const SStationClosed = "Stacja zamknięta dla odprawy przesyłek";

// The list holds upper-case names, so the name field turns whatever is typed or pasted
// into upper case.
class TUpperCaseValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &AInput, int &) const override
    {
        AInput = AInput.toUpper();
        return Acceptable;
    }
};

QLabel *MakeLabel(QWidget *AParent, const char *AName, const QString &AText)
{
    auto *label = new QLabel(AText, AParent);
    label->setObjectName(QString::fromLatin1(AName));
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return label;
}

QLineEdit *MakeReadOnlyEdit(QWidget *AParent, const char *AName)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(QString::fromLatin1(AName));
    MakeReadOnlyField(edit);
    edit->setFocusPolicy(Qt::ClickFocus); // no tab stop
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    edit->setPalette(pal);
    return edit;
}

bool CanFocus(const QWidget *AWidget)
{
    return AWidget->isVisible() && AWidget->isEnabled() && AWidget->focusPolicy() != Qt::NoFocus;
}

} // namespace

TFrStacja::TFrStacja(QWidget *AOwner) : QFrame(AOwner)
{
    setObjectName(QStringLiteral("FrStacja"));
    CreateControls();

    FColorFont = palette().color(QPalette::WindowText);
    FColorEditBack = NENumer->palette().color(QPalette::Base);
    FColorBack = palette().color(QPalette::Base);
    FColorHighBack = palette().color(QPalette::Highlight);
    FColorHighFont = palette().color(QPalette::HighlightedText);
    FStationSelFormCaption = QStringLiteral("Wybór stacji");
    ClearStation();
    SetShowStacjaStyczna(false);

    connect(&FFocusScope, &TFocusScope::left, this, [this](QWidget *, QWidget *ATo) { FocusLeft(ATo); });
}

TFrStacja::~TFrStacja() = default;

void TFrStacja::CreateControls()
{
    resize(351, 147);
    setMinimumHeight(147);
    auto *frameLayout = new QVBoxLayout(this);
    frameLayout->setContentsMargins(0, 0, 0, 0);

    GBStacja = new QGroupBox(QStringLiteral(" Stacja: "), this);
    GBStacja->setObjectName(QStringLiteral("GBStacja"));
    frameLayout->addWidget(GBStacja);
    auto *boxLayout = new QVBoxLayout(GBStacja);
    boxLayout->setContentsMargins(2, 0, 2, 2);

    pKontrolki = new QWidget(GBStacja);
    pKontrolki->setObjectName(QStringLiteral("pKontrolki"));
    boxLayout->addWidget(pKontrolki);

    LNumer = MakeLabel(pKontrolki, "LNumer", QStringLiteral("Numer:"));
    NENumer = new StationNumberEdit(pKontrolki);
    NENumer->setObjectName(QStringLiteral("NENumer"));
    NENumer->setToolTip(QStringLiteral("Numer stacji"));
    NENumer->setAccessibleName(QStringLiteral("Numer stacji"));
    LNumer->setBuddy(NENumer);

    bWybierz = new QPushButton(QStringLiteral("Wybierz"), pKontrolki);
    bWybierz->setObjectName(QStringLiteral("bWybierz"));
    bWybierz->setAccessibleName(QStringLiteral("Wybierz"));
    bWybierz->setToolTip(QStringLiteral("Wybór stacji z listy (Ctrl+Enter, strzałka w dół)"));
    bWybierz->setAutoDefault(false);
    bWybierz->setMinimumWidth(75);
    // A click on the button leaves the focus in the field typed in: the window it opens
    // searches that field's text, and the field is not left half-edited.
    bWybierz->setFocusPolicy(Qt::TabFocus);

    LNazwa = MakeLabel(pKontrolki, "LNazwa", QStringLiteral("Nazwa:"));
    ENazwa = new QLineEdit(pKontrolki);
    ENazwa->setObjectName(QStringLiteral("ENazwa"));
    ENazwa->setToolTip(QStringLiteral("Nazwa stacji"));
    ENazwa->setAccessibleName(QStringLiteral("Nazwa stacji"));
    ENazwa->setValidator(new TUpperCaseValidator(ENazwa));
    QFont nameFont = QApplication::font();
    nameFont.setPixelSize(13);
    nameFont.setBold(true);
    ENazwa->setFont(nameFont);
    LNazwa->setBuddy(ENazwa);

    LCzynnosci = MakeLabel(pKontrolki, "LCzynnosci", QStringLiteral("Czynności:"));
    ECzynnosci = MakeReadOnlyEdit(pKontrolki, "ECzynnosci");
    ECzynnosci->setAccessibleName(QStringLiteral("Czynności"));
    LCzynnosci->setBuddy(ECzynnosci);
    LStPrzejsciaNazwa = MakeLabel(pKontrolki, "LStPrzejsciaNazwa", QStringLiteral("Stacja przejścia:"));
    EStPrzejsciaNazwa = MakeReadOnlyEdit(pKontrolki, "EStPrzejsciaNazwa");
    EStPrzejsciaNazwa->setAccessibleName(QStringLiteral("Stacja przejścia"));
    LStPrzejsciaNazwa->setBuddy(EStPrzejsciaNazwa);
    LStPrzejsciaKm = MakeLabel(pKontrolki, "LStPrzejsciaKm", QStringLiteral("Km:"));
    EStPrzejsciaKm = MakeReadOnlyEdit(pKontrolki, "EStPrzejsciaKm");
    EStPrzejsciaKm->setAccessibleName(QStringLiteral("Km do stacji przejścia"));
    EStPrzejsciaKm->setAlignment(Qt::AlignRight);
    LStPrzejsciaKm->setBuddy(EStPrzejsciaKm);

    // The widths follow the screen's font: the number field holds its six digits, the
    // functions field the longest thing it shows ("Stacja zamknięta dla odprawy przesyłek"),
    // the kilometres field four digits. The transition station sits in the number's row,
    // beside "Wybierz", where the short number leaves room; the name and the functions take
    // whole rows. So the frame stays narrow enough for a small screen's side panel.
    const auto textWidth = [](const QWidget *AField, const QString &AText) {
        return AField->fontMetrics().horizontalAdvance(AText) + 2 * AField->fontMetrics().averageCharWidth() + 8;
    };
    NENumer->setFixedWidth(textWidth(NENumer, QStringLiteral("0000000")));
    ECzynnosci->setMinimumWidth(textWidth(ECzynnosci, QString::fromUtf8(SStationClosed)));
    EStPrzejsciaNazwa->setMinimumWidth(textWidth(EStPrzejsciaNazwa, QStringLiteral("PIOTRKÓW")));
    EStPrzejsciaKm->setFixedWidth(std::max(48, textWidth(EStPrzejsciaKm, QStringLiteral("9 999"))));
    constexpr int Spacing = 8;
    constexpr int Margins = 7 + 6;
    // The frame keeps room for the transition station even while that is hidden, so the
    // page's width does not jump from one station to the next.
    const int numberRow = NENumer->width() + std::max(bWybierz->minimumWidth(), bWybierz->sizeHint().width())
                          + EStPrzejsciaNazwa->minimumWidth() + EStPrzejsciaKm->width() + 3 * Spacing;
    pKontrolki->setMinimumWidth(std::max(numberRow, ECzynnosci->minimumWidth()) + Margins);

    FFieldsLayout = new QGridLayout(pKontrolki);
    FFieldsLayout->setContentsMargins(7, 2, 6, 2);
    FFieldsLayout->setHorizontalSpacing(Spacing);
    FFieldsLayout->setVerticalSpacing(1);
    FFieldsLayout->addWidget(LNumer, 0, 0);
    FFieldsLayout->addWidget(NENumer, 1, 0);
    FFieldsLayout->addWidget(bWybierz, 1, 1);
    FFieldsLayout->addWidget(LStPrzejsciaNazwa, 0, 2);
    FFieldsLayout->addWidget(LStPrzejsciaKm, 0, 3);
    FFieldsLayout->addWidget(EStPrzejsciaNazwa, 1, 2);
    FFieldsLayout->addWidget(EStPrzejsciaKm, 1, 3);
    FFieldsLayout->addWidget(LNazwa, 2, 0, 1, 4);
    FFieldsLayout->addWidget(ENazwa, 3, 0, 1, 4);
    FFieldsLayout->addWidget(LCzynnosci, 4, 0, 1, 4);
    FFieldsLayout->addWidget(ECzynnosci, 5, 0, 1, 4);
    FFieldsLayout->setColumnStretch(2, 1);
    FFieldsLayout->setRowStretch(6, 1);

    setTabOrder(NENumer, ENazwa);
    setTabOrder(ENazwa, bWybierz);

    // --- handlers ---
    connect(NENumer, &QLineEdit::textChanged, this, &TFrStacja::NumberTextChanged);
    connect(NENumer, &StationNumberEdit::entered, this, [this] { FSearchFromNumber = true; });
    connect(NENumer, &StationNumberEdit::left, this, [this] {
        // A station the padded number took and the owner refused: the refusal was shown,
        // and the field is not left as a plain exit would leave it.
        if (std::exchange(FNumberChangeFailed, false))
            return;
        ShowErrorsOf([this] {
            CheckSelectOnExit(true);
            FieldLeft();
        });
    });
    NENumer->installEventFilter(this);
    connect(ENazwa, &QLineEdit::textChanged, this, [this] { ShowErrorsOf([this] { ENazwaChange(); }); });
    for (QLineEdit *edit : {ENazwa, ECzynnosci, EStPrzejsciaNazwa, EStPrzejsciaKm})
        edit->installEventFilter(this);
    // The caption's accelerator (Alt+S, Alt+T on the pages) goes to the number field.
    GBStacja->installEventFilter(this);
    connect(bWybierz, &QPushButton::clicked, this, [this] { ShowErrorsOf([this] { bWybierzClick(); }); });
}

// --- showing a station ------------------------------------------------------------------------

// The fields are written with their change handlers held off: what they show follows from the
// station already chosen.
void TFrStacja::SetNameText(const QString &AText)
{
    const QString text = AText.toUpper();
    if (ENazwa->text() == text)
        return;
    const bool was = std::exchange(FWritingFields, true);
    const auto restore = qScopeGuard([this, was] { FWritingFields = was; });
    ENazwa->setText(text);
}

void TFrStacja::SetNumberValue(int AValue)
{
    const bool was = std::exchange(FWritingFields, true);
    const auto restore = qScopeGuard([this, was] { FWritingFields = was; });
    NENumer->setValue(AValue);
}

void TFrStacja::SetStations(const TWOTStationsList *AList)
{
    FStations = AList;
    if (FRestoreNumber > 0 && (!FStations || !FStations->FindSameStation(FRestoreNumber, FRestoreName)))
        ForgetRestore();
}

TWOTStationData *TFrStacja::FindByNumber(int ANumber) const
{
    return FStations ? FStations->FindByNumber(ANumber) : nullptr;
}

TWOTStationData *TFrStacja::FindById(int AId) const
{
    return FStations ? FStations->FindById(AId) : nullptr;
}

void TFrStacja::ShowStation(TWOTStationData *AStation, TTypedField ATyped)
{
    FStationNumber = AStation->Numer();
    FStationName = AStation->Nazwa();
    FStationId = AStation->Id();
    if (ATyped != tfNumber)
        SetNumberValue(AStation->Numer());
    if (ATyped != tfName)
        SetNameText(AStation->Nazwa());

    const QString functions = AStation->CzynnosciAsString();
    QPalette pal = ECzynnosci->palette();
    if (AStation->Id() > 0 && functions.trimmed().isEmpty()) {
        ECzynnosci->setText(QString::fromUtf8(SStationClosed));
        pal.setColor(QPalette::Text, FColorBrakCzynnFont);
    } else {
        ECzynnosci->setText(functions);
        pal.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    }
    ECzynnosci->setPalette(pal);
    ECzynnosci->setCursorPosition(0);

    switch (AStation->Typ()) {
    case stNarrow:
        SetShowStacjaStyczna(true);
        break;
    case stNormal:
        SetShowStacjaStyczna(AStation->ZeStPrzejscia());
        break;
    default:
        SetShowStacjaStyczna(false);
        break;
    }
    // Hidden fields hold nothing either: a transition station of the station shown before
    // must not stay behind.
    const TWOTJunctionsList *entries = AStation->StacjeWezlowe();
    {
        if (FShowStacjaStyczna && entries->Count() > 0 && entries->Items(0)->StacjaWezlowa()) {
            const TWOTJunctionData *first = entries->Items(0);
            FStationStycznaId = first->StacjaWezlowa()->Id();
            EStPrzejsciaNazwa->setText(first->StacjaWezlowa()->Nazwa());
            EStPrzejsciaNazwa->setCursorPosition(0);
            EStPrzejsciaKm->setText(groupedNumber(first->Odleglosc()));
        } else {
            FStationStycznaId = 0;
            EStPrzejsciaNazwa->clear();
            EStPrzejsciaKm->clear();
        }
    }
    FRestoreNumber = FStationNumber;
    FRestoreName = FStationName;
    UpdateEditLook();
}

void TFrStacja::ClearStation(TTypedField ATyped)
{
    FStationNumber = 0;
    FStationName.clear();
    FStationId = 0;
    FStationStycznaId = 0;
    if (ATyped != tfNumber)
        SetNumberValue(0);
    if (ATyped != tfName)
        SetNameText(QString());
    ECzynnosci->clear();
    SetShowStacjaStyczna(false);
    EStPrzejsciaNazwa->clear();
    EStPrzejsciaKm->clear();
    // Typing keeps what an abandoned edit puts back; the owner's "none" is none.
    if (ATyped == tfNone)
        ForgetRestore();
    UpdateEditLook();
}

bool TFrStacja::Editing() const
{
    return FStationId == 0 && (!ENazwa->text().trimmed().isEmpty() || NENumer->value() > 0);
}

void TFrStacja::UpdateEditLook()
{
    const bool editing = Editing();
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{NENumer, ENazwa}) {
        QFont font = edit->font();
        if (font.italic() != editing) {
            font.setItalic(editing);
            edit->setFont(font);
        }
        edit->setAccessibleDescription(editing ? QStringLiteral("Stacja nie jest wybrana") : QString());
    }
    if (std::exchange(FEditing, editing) != editing)
        emit editingChanged(editing);
}

void TFrStacja::SetShowStacjaStyczna(bool AValue)
{
    FShowStacjaStyczna = AValue;
    for (QWidget *w : std::initializer_list<QWidget *>{LStPrzejsciaNazwa, EStPrzejsciaNazwa, LStPrzejsciaKm, EStPrzejsciaKm})
        w->setVisible(AValue);
}

void TFrStacja::SetColorEditBack(const QColor &AValue)
{
    FColorEditBack = AValue;
    for (QLineEdit *edit : std::initializer_list<QLineEdit *>{NENumer, ENazwa}) {
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, AValue);
        edit->setPalette(pal);
    }
}

void TFrStacja::SetCaption(const QString &ACaption)
{
    GBStacja->setTitle(ACaption);
    QString plain = ACaption;
    plain = plain.remove(QLatin1Char('&')).trimmed();
    setAccessibleName(plain);
    // A screen reader names each field with its station: the two frames of a page differ.
    if (plain.endsWith(u':'))
        plain.chop(1);
    const QString prefix = plain.trimmed() + QStringLiteral(" – ");
    NENumer->setAccessibleName(prefix + QStringLiteral("numer"));
    ENazwa->setAccessibleName(prefix + QStringLiteral("nazwa"));
    bWybierz->setAccessibleName(prefix + QStringLiteral("wybierz"));
    ECzynnosci->setAccessibleName(prefix + QStringLiteral("czynności"));
    EStPrzejsciaNazwa->setAccessibleName(prefix + QStringLiteral("stacja przejścia"));
    EStPrzejsciaKm->setAccessibleName(prefix + QStringLiteral("km do stacji przejścia"));
}

// --- typing -----------------------------------------------------------------------------------

// A station is taken from a complete entry only: six digits, or a number or a name the
// user confirms (Enter, leaving the field) or chooses in the selection window. A prefix that
// happens to be another station's number or name is never taken, so a check of the owner
// that can refuse a station never interrupts the typing.
bool TFrStacja::NumberComplete() const
{
    int digits = 0;
    for (QChar c : NENumer->text())
        if (c.isDigit())
            ++digits;
    return digits >= 6;
}

void TFrStacja::NENumerChange()
{
    if (FWritingFields)
        return;
    const int before = FStationId;
    TWOTStationData *station = NumberComplete() ? FindByNumber(NENumer->value()) : nullptr;
    if (!station) {
        ClearStation(tfNumber);
    } else {
        MvBeep();
        ShowStation(station, tfNumber);
        FSelectTypedNumber = NENumer->hasFocus();
    }
    // Digits that find no station, like the ones before, change nothing to report.
    if (FStationId != before)
        DoChanged(false);
}

void TFrStacja::NumberTextChanged()
{
    // Called inside Qt's line control: a refusal of the owner is shown here. Padding that the
    // frame asks for itself hands the refusal back to it instead.
    try {
        NENumerChange();
    } catch (...) {
        if (FHoldNumberError) {
            if (!FHeldNumberError)
                FHeldNumberError = std::current_exception();
            return;
        }
        FNumberChangeFailed = true;
        TMvApplication::ShowCurrentException();
    }
}

void TFrStacja::ConfirmNumber()
{
    // Shown as six digits the number is complete: NENumerChange takes its station.
    if (FStationId == 0 && !NENumer->text().isEmpty() && NENumer->value() > 0 && !NumberComplete()) {
        {
            const bool was = std::exchange(FHoldNumberError, true);
            const auto restore = qScopeGuard([this, was] { FHoldNumberError = was; });
            NENumer->setValue(NENumer->value());
        }
        if (FHeldNumberError)
            std::rethrow_exception(std::exchange(FHeldNumberError, nullptr));
    }
}

void TFrStacja::ENazwaChange()
{
    if (FWritingFields)
        return;
    FRefusedName.clear();
    // Typing forgets the station whose name the field no longer holds; a new one is taken
    // when the name is confirmed.
    if (FStationId == 0) {
        UpdateEditLook();
        return;
    }
    const TWOTStationData *station = FindById(FStationId);
    if (station && station->Nazwa().toUpper() == ENazwa->text().trimmed().toUpper())
        return;
    ClearStation(tfName);
    DoChanged(false);
}

void TFrStacja::ConfirmName()
{
    if (FStationId != 0)
        return;
    const QString name = ENazwa->text().trimmed();
    if (name.isEmpty() || !FStations)
        return;
    // A name that stands for several stations takes none: the user is told which they are.
    const QList<int> named = FStations->StationsNamed(name);
    if (named.size() > 1) {
        if (FRefusedName == name)
            return;
        FRefusedName = name;
        throw MvException(FStations->AmbiguousNameMessage(name, named));
    }
    if (named.isEmpty())
        return;
    MvBeep();
    SetStationId(FStations->Items(named.first())->Id());
    DoChanged(false);
}

void TFrStacja::DoChanged(bool ACanFocus)
{
    if (InUpdate())
        return;
    FRefusal = nullptr;
    emit stationChanged(ACanFocus);
    if (FRefusal)
        std::rethrow_exception(std::exchange(FRefusal, nullptr));
}

void TFrStacja::RefuseThrough(const std::function<void()> &AWork)
{
    try {
        AWork();
    } catch (...) {
        if (!FRefusal)
            FRefusal = std::current_exception();
    }
}

void TFrStacja::DoSelectNext() { emit selectNextRequested(); }

// --- setting a station ------------------------------------------------------------------------

void TFrStacja::SetStationId(int AId)
{
    TWOTStationData *station = AId != 0 ? FindById(AId) : nullptr;
    if (AId != 0 && !station)
        throw Exception(QStringLiteral("Nie znaleziono stacji o identyfikatorze: %1").arg(AId));
    // The fields are written with their handlers held off: nothing is reported.
    if (station)
        ShowStation(station);
    else
        ClearStation();
}

void TFrStacja::SetStationNumber(int ANumber)
{
    TWOTStationData *station = ANumber != 0 ? FindByNumber(ANumber) : nullptr;
    if (!station)
        throw MvException(QStringLiteral("Nie znaleziono stacji o numerze: %1")
                          .arg(ANumber, 6, 10, QLatin1Char('0')));
    ShowStation(station);
    DoChanged(false);
}

void TFrStacja::SetFocus()
{
    if (!CanFocus(NENumer)) {
        setFocus();
        return;
    }
    // A field that already has the focus is not entered anew: its digits are selected here,
    // so that typing replaces them whichever way the focus came.
    NENumer->setFocus(Qt::OtherFocusReason);
    NENumer->selectAll();
}

// --- keys and the selection window ------------------------------------------------------------

QString TFrStacja::GetSearchText() const
{
    // Leaving a field, the focus is already in the next one: the field left says.
    if (FLeavingField != lfNone)
        return SearchTextOf(FLeavingField == lfNumber);
    return SearchTextOf(NENumer->hasFocus() || (FSearchFromNumber && !ENazwa->hasFocus()));
}

void TFrStacja::RememberEnterKey(int AKey, Qt::KeyboardModifiers AShift)
{
    const bool enter = AKey == Qt::Key_Return || AKey == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = AShift & ~Qt::KeypadModifier;
    FSelectOnExit = enter && held == Qt::NoModifier;
    if (AKey != Qt::Key_Control && AKey != Qt::Key_Shift && AKey != Qt::Key_Alt && AKey != Qt::Key_Meta)
        FCtrlEnterDown = enter && held == Qt::ControlModifier;
}

void TFrStacja::HandleEditKeyUp(int AKey, Qt::KeyboardModifiers AShift)
{
    const bool enter = AKey == Qt::Key_Return || AKey == Qt::Key_Enter;
    const bool ctrlEnter = enter && ((AShift & ~Qt::KeypadModifier) == Qt::ControlModifier || FCtrlEnterDown);
    if (enter)
        FCtrlEnterDown = false;
    if (ctrlEnter) {
        if (CanFocus(bWybierz))
            bWybierz->click();
    } else if (AKey == Qt::Key_Down) {
        bWybierz->click();
    }
}

QString TFrStacja::SearchTextOf(bool AFromNumber) const
{
    if (AFromNumber) {
        const int value = NENumer->value();
        return value > 0 ? QString::number(value) : QString();
    }
    return ENazwa->text();
}

void TFrStacja::CheckSelectOnExit(bool AFromNumber)
{
    FSearchFromNumber = AFromNumber;
    // The text of the field being left: the focus is already in the next one.
    if (FSelectOnExit && FStationId == 0 && !SearchTextOf(AFromNumber).isEmpty() && CanFocus(bWybierz)) {
        FSelectOnExit = false;
        FLeavingField = AFromNumber ? lfNumber : lfName;
        const auto left = qScopeGuard([this] { FLeavingField = lfNone; });
        bWybierz->click();
    }
}

void TFrStacja::AbandonEdit()
{
    if (!Editing()) {
        // A field the user emptied: no station is what he chose.
        if (FStationId == 0)
            ForgetRestore();
        return;
    }
    // Re-found as the pages re-find their stations in a new list: by number and name.
    TWOTStationData *station = FRestoreNumber > 0 && FStations ? FStations->FindSameStation(FRestoreNumber, FRestoreName) : nullptr;
    if (station) {
        ShowStation(station);
        DoChanged(false);
    } else {
        ClearStation();
    }
}

void TFrStacja::ForgetRestore()
{
    FRestoreNumber = 0;
    FRestoreName.clear();
}

void TFrStacja::FieldLeft()
{
    AbandonEdit();
    FRefusal = nullptr;
    emit exited();
    if (FRefusal)
        std::rethrow_exception(std::exchange(FRefusal, nullptr));
}

void TFrStacja::ShowErrorsOf(const std::function<void()> &AWork)
{
    TMvApplication::Guarded([&] {
        AWork();
        return true;
    });
}

bool TFrStacja::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == GBStacja && AEvent->type() == QEvent::Shortcut) {
        SetFocus();
        return true;
    }
    if (AWatched == NENumer)
        return FilterNumberEvent(AEvent) || QFrame::eventFilter(AWatched, AEvent);
    auto *edit = qobject_cast<QLineEdit *>(AWatched);
    if (!edit)
        return QFrame::eventFilter(AWatched, AEvent);
    // Called by Qt: a refusal of the owner is shown here, never thrown through Qt.
    ShowErrorsOf([&] { FilterEditEvent(edit, AEvent); });
    return QFrame::eventFilter(AWatched, AEvent);
}

bool TFrStacja::FilterNumberEvent(QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::KeyPress: {
        // Before the field takes the key: Enter confirms a short number first. A refusal of
        // its station is shown, and the key goes no further.
        auto *key = static_cast<QKeyEvent *>(AEvent);
        FSelectTypedNumber = false;
        FNumberChangeFailed = false;
        const bool done = TMvApplication::Guarded([&] {
            RememberEnterKey(key->key(), key->modifiers());
            if (FSelectOnExit)
                ConfirmNumber();
            return true;
        });
        return !done;
    }
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        ShowErrorsOf([&] { HandleEditKeyUp(key->key(), key->modifiers()); });
        // A typed number took a station: its digits are selected, so the next number typed
        // replaces them.
        if (std::exchange(FSelectTypedNumber, false) && NENumer->hasFocus())
            NENumer->selectAll();
        return false;
    }
    case QEvent::FocusOut:
        FNumberChangeFailed = false;
        return false;
    default:
        return false;
    }
}

void TFrStacja::FilterEditEvent(QLineEdit *edit, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::KeyPress:
        if (edit == ENazwa) {
            auto *key = static_cast<QKeyEvent *>(AEvent);
            RememberEnterKey(key->key(), key->modifiers());
            if (FSelectOnExit)
                ConfirmName();
        }
        break;
    case QEvent::KeyRelease: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (key->isAutoRepeat())
            break;
        const bool plainEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (edit != ENazwa && plainEnter)
            DoSelectNext();
        else
            HandleEditKeyUp(key->key(), key->modifiers());
        break;
    }
    case QEvent::FocusIn:
        if (edit == ENazwa)
            FSearchFromNumber = false;
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(AEvent)->reason();
        if (edit == ENazwa && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            ConfirmName();
            CheckSelectOnExit(false);
            FieldLeft();
        }
        break;
    }
    default:
        break;
    }
}

void TFrStacja::FocusLeft(QWidget *ATo)
{
    // A window of its own (the selection window, a message box) only borrows the focus.
    if (!ATo || ATo->window() != window())
        return;
    ShowErrorsOf([this] {
        FRefusal = nullptr;
        emit exited();
        if (FRefusal)
            std::rethrow_exception(std::exchange(FRefusal, nullptr));
    });
}

void TFrStacja::bWybierzClick()
{
    TStationPickRequest request;
    if (!FStations)
        return;
    request.Stations = FStations;
    request.Caption = FStationSelFormCaption;
    request.Anchor = bWybierz->mapToGlobal(QPoint(bWybierz->width(), bWybierz->height() + 5));
    request.AlignRight = true;
    request.Colors = TStationPickColors{FColorBack, FColorFont, FColorHighBack, FColorHighFont};
    if (FStationId > 0)
        request.SelectedId = FStationId;
    else
        request.SearchText = GetSearchText();
    const int chosen = PickStation(this, request);
    if (chosen > 0) {
        SetStationId(chosen);
        DoChanged(true);
    }
}

#include "uFrStacja.moc"
