/*
 * Holds the two station frames shared by the distance pages and reports when the relation or the
 * shown result changes. Each frame signal runs the matching virtual handler inside TellingChanges.
 * A nested counter lets only the outermost step compare the stations and ShownResult() with the
 * last reported ones and emit relationChanged or resultChanged. A new list goes through
 * TakeStationsList: the frames are re-bound by number and name, lost stations are warned about,
 * and Recompute runs. Subclasses call RememberShown at the end of their constructors, so the first
 * report compares against what they have just built.
 */
#include "uFrOdleglosci.h"

#include "BusyCursor.h"
#include "MvDialogs.h"
#include "CaptionPanel.h"
#include "uFrStacja.h"

#include "MvHelp.h"

#include <QApplication>
#include <QShortcut>
#include <QVBoxLayout>

QString TFrOdleglosci::StationsNotFoundText() const
{
    return QStringLiteral("Jedna lub więcej stacji nie zostało znalezionych w tabeli WOT dla podanej daty.\n"
                          "Nieznalezione stacje zostały usunięte z relacji na zakładce „2 - Odległość minimalna”.");
}

TFrOdleglosci::TFrOdleglosci(const TDistanceContext &AContext, QWidget *AOwner)
    : QFrame(AOwner), FContext(AContext), FDistances(std::make_unique<TWOTDistancesList>())
{
    // FocusedHelpContext falls back to this page-level topic when no widget between the focus and
    // the page has a positive one.
    setProperty("helpContext", int(hcMinimalDistanceComputation));

    PTop = new QWidget(this);
    PTop->setObjectName(QStringLiteral("PTop"));
    PValues = new QWidget(PTop);
    PValues->setObjectName(QStringLiteral("PValues"));
    auto *valuesLayout = new QVBoxLayout(PValues);
    valuesLayout->setContentsMargins(0, 0, 0, 0);
    GBRelacja = MakeCaptionPanel(QStringLiteral("Relacja:"), PValues);
    GBRelacja->setObjectName(QStringLiteral("GBRelacja"));
    GBRelacja->setProperty("helpContext", int(hcRelation));
    valuesLayout->addWidget(GBRelacja);

    auto *frames = new QWidget(GBRelacja);
    auto *framesLayout = new QVBoxLayout(frames);
    framesLayout->setContentsMargins(4, 4, 4, 4);
    FrStacja1 = new TFrStacja(frames);
    FrStacja1->setObjectName(QStringLiteral("FrStacja1"));
    FrStacja1->SetCaption(QStringLiteral(" &Stacja 1: "));
    FrStacja2 = new TFrStacja(frames);
    FrStacja2->setObjectName(QStringLiteral("FrStacja2"));
    FrStacja2->SetCaption(QStringLiteral(" S&tacja 2: "));
    framesLayout->addWidget(FrStacja1);
    framesLayout->addWidget(FrStacja2);
    framesLayout->addStretch(1);
    GBRelacja->SetContentWidget(frames);

    // F1 shows the topic of the part of the page that has the focus.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QShortcut::activated, this, [this] { MvShowHelp(FocusedHelpContext()); });

    // AFirst decides which of Station1Changed or Station2Changed the frame's stationChanged signal
    // calls.
    SetUpFrame(FrStacja1, FContext.Colors.Stacja1Back, QStringLiteral("Wybór stacji 1"), true);
    SetUpFrame(FrStacja2, FContext.Colors.Stacja2Back, QStringLiteral("Wybór stacji 2"), false);
}

TFrOdleglosci::~TFrOdleglosci() = default;

void TFrOdleglosci::SetUpFrame(TFrStacja *AFrame, const QColor &AEditBack, const QString &ASelCaption, bool AFirst)
{
    const TDistanceColors &c = FContext.Colors;
    AFrame->SetColorBack(c.GridBack);
    AFrame->SetColorFont(c.GridFont);
    AFrame->SetColorHighBack(c.GridHighBack);
    AFrame->SetColorHighFont(c.GridHighFont);
    AFrame->SetColorEditBack(AEditBack);
    AFrame->SetColorBrakCzynnFont(c.StacjaBrakCzynnFont);
    AFrame->SetStationSelFormCaption(ASelCaption);
    // A refusal of the page goes back to the frame's own call, never through Qt's frames.
    connect(AFrame, &TFrStacja::stationChanged, this, [this, AFrame, AFirst](bool ACanFocus) {
        // Whatever the handler changes is reported once, after it returns or throws.
        TellingChanges([&] {
            AFrame->RefuseThrough([&] {
                if (AFirst)
                    Station1Changed(AFrame, ACanFocus);
                else
                    Station2Changed(AFrame, ACanFocus);
            });
        });
    });
    // Pending() looks at both frames, so the pending state stays shown while either one is still
    // being edited.
    connect(AFrame, &TFrStacja::editingChanged, this, [this] { TellingChanges([this] { ShowPending(Pending()); }); });
    connect(AFrame, &TFrStacja::selectNextRequested, this, &TFrOdleglosci::selectNextRequested);
}

void TFrOdleglosci::SetStationsList(const TWOTStationsList *AValue)
{
    TellingChanges([&] { TakeStationsList(AValue); });
}

void TFrOdleglosci::TakeStationsList(const TWOTStationsList *AValue)
{
    // The list is stored before CheckStationsFound runs, because that method looks stations up in
    // FStationsList.
    FStationsList = AValue;
    FrStacja1->SetStations(AValue);
    FrStacja2->SetStations(AValue);
    bool withError = false;
    // Both are reset so the warning names, and the focus goes to, only what this list lost.
    FLostStations.clear();
    FEmptiedFrame = nullptr;
    CheckStationsFound(withError);
    // Only now: a field the focus leaves reacts (puts back its station, changes the route),
    // and must find every part of the page in the new list.
    if (FEmptiedFrame && FEmptiedFrame->isVisible() && FEmptiedFrame->isEnabled())
        FEmptiedFrame->SetFocus();
    // The user hears of it whichever page is shown: a hidden page loses its stations too.
    if (withError)
        ShowWarning(this, LostStationsWarning());
    // This runs even when nothing was lost, because identifiers from the old list may now point at
    // other records.
    ComputeDistances();
}

QString TFrOdleglosci::LostStationsWarning() const
{
    QString text = StationsNotFoundText();
    if (!FLostStations.isEmpty())
        text += QStringLiteral("\nUsunięte stacje: ") + FLostStations.join(QStringLiteral(", "));
    return text;
}

void TFrOdleglosci::NoteLostStation(const QString &AText)
{
    // The same station can be noted by the frame check and again by a subclass's route check; it
    // is listed once.
    if (!FLostStations.contains(AText))
        FLostStations << AText;
}

TFrOdleglosci::TNamedStation TFrOdleglosci::NamedStation(const TFrStacja *AFrame) const
{
    return {AFrame->StationNumber(), AFrame->StationName()};
}

void TFrOdleglosci::CheckStationsFound(bool &AWithError)
{
    // Station 2 is checked first, so if both stations are lost, FEmptiedFrame ends on station 1
    // and the focus goes there.
    for (TFrStacja *frame : {FrStacja2, FrStacja1}) {
        if (frame->StationId() <= 0)
            continue;
        // The identifier is the old list's own: in the new one it may be another station's.
        const TNamedStation named = NamedStation(frame);
        // Without a list, no station is found, so every frame showing a station is emptied and
        // reported.
        const TWOTStationData *station = FStationsList ? FStationsList->FindSameStation(named.Numer, named.Nazwa) : nullptr;
        if (station) {
            frame->SetStationId(station->Id());
            continue;
        }
        frame->SetStationId(0);
        FEmptiedFrame = frame;
        AWithError = true;
        NoteLostStation(WOTNumberText(named.Numer) + QLatin1Char(' ') + named.Nazwa);
    }
}

bool TFrOdleglosci::Pending() const { return FrStacja1->Editing() || FrStacja2->Editing(); }

bool TFrOdleglosci::CanFocusPage() const { return isVisible() && isEnabled(); }

void TFrOdleglosci::FocusOtherFrame(TFrStacja *AChanged, bool ACanFocus)
{
    if (!ACanFocus || AChanged->StationId() <= 0)
        return;
    TFrStacja *other = AChanged == FrStacja1 ? FrStacja2 : FrStacja1;
    other->SetFocus();
}

void TFrOdleglosci::FrameEnter()
{
    // Station 2 gets the focus only when station 1 is chosen and station 2 is empty; in every
    // other case station 1 gets it.
    TFrStacja *target = FrStacja1->StationId() != 0 && FrStacja2->StationId() == 0 ? FrStacja2 : FrStacja1;
    target->SetFocus();
}

int TFrOdleglosci::FocusedHelpContext() const
{
    // The walk goes from the focused widget up to this page, and the first positive helpContext
    // wins.
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant context = w->property("helpContext");
        if (context.isValid() && context.toInt() > 0)
            return context.toInt();
        if (w == this)
            break;
    }
    return property("helpContext").toInt();
}

void TFrOdleglosci::ComputeDistances()
{
    TellingChanges([this] { Recompute(); });
}

void TFrOdleglosci::TellingChanges(const std::function<void()> &AWork)
{
    // While the depth is above zero, TellChanges returns at once, so nested steps report nothing
    // on their own.
    ++FStepDepth;
    try {
        AWork();
    } catch (...) {
        // What the step changed before it failed (a result cleared, say) is told all the same.
        --FStepDepth;
        TellChanges();
        throw;
    }
    --FStepDepth;
    TellChanges();
}

void TFrOdleglosci::RememberShown()
{
    FToldRelation = {FrStacja1->StationId(), FrStacja2->StationId()};
    FToldResult = ShownResult();
}

void TFrOdleglosci::TellChanges()
{
    if (FStepDepth > 0)
        return;
    const std::pair<int, int> relation{FrStacja1->StationId(), FrStacja2->StationId()};
    QStringList result = ShownResult();
    // std::exchange stores the new pair and returns the old one for the comparison, so the
    // baseline moves forward even when nothing is emitted.
    const bool relationMoved = std::exchange(FToldRelation, relation) != relation;
    const bool resultMoved = FToldResult != result;
    FToldResult = std::move(result);
    // relationChanged is emitted before resultChanged when both have moved.
    if (relationMoved)
        emit relationChanged();
    if (resultMoved)
        emit resultChanged();
}
