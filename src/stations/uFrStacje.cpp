#include "uFrStacje.h"

#include "CaptionPanel.h"
#include "MvDialogs.h"
#include "MvHelp.h"
#include "uFrStacjeWezlowe.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The junction panel's designed width.
constexpr int JunctionsPanelWidth = 280;
} // namespace

TFrStacje::TFrStacje(QWidget *AOwner) : TFrStacjeGrid(AOwner)
{
    resize(473, 394);

    // Filter bar on top; below it the grid with the junction panel on its right, and under
    // both the information panel.
    SInfo = new QSplitter(Qt::Vertical, this);
    SInfo->setObjectName(QStringLiteral("SInfo"));
    SInfo->setHandleWidth(5);
    SInfo->setChildrenCollapsible(false);
    SJunctions = new QSplitter(Qt::Horizontal, SInfo);
    SJunctions->setObjectName(QStringLiteral("SJunctions"));
    SJunctions->setHandleWidth(5);
    SJunctions->setChildrenCollapsible(false);
    FrameLayout()->removeWidget(SG);
    SJunctions->addWidget(SG);

    pStacjeWezlowe = new TCaptionPanel(SJunctions);
    pStacjeWezlowe->setObjectName(QStringLiteral("pStacjeWezlowe"));
    pStacjeWezlowe->SetCaption(QStringLiteral("Stacje węzłowe:"));
    FrStacjeWezlowe = new TFrStacjeWezlowe;
    FrStacjeWezlowe->setObjectName(QStringLiteral("FrStacjeWezlowe"));
    FrStacjeWezlowe->SG->setAccessibleName(pStacjeWezlowe->Caption());
    pStacjeWezlowe->SetContentWidget(FrStacjeWezlowe);
    SJunctions->addWidget(pStacjeWezlowe);
    SJunctions->setStretchFactor(0, 1);
    SJunctions->setStretchFactor(1, 0);
    SJunctions->setSizes({width() - 285, JunctionsPanelWidth});
    SJunctions->installEventFilter(this);
    connect(SJunctions, &QSplitter::splitterMoved, this, [this] { FJunctionsPanelMoved = true; });

    PInfo = new QWidget(SInfo);
    PInfo->setObjectName(QStringLiteral("PInfo"));
    auto *infoLayout = new QVBoxLayout(PInfo);
    infoLayout->setContentsMargins(0, 1, 0, 0);
    MInfo = new QPlainTextEdit(PInfo);
    MInfo->setObjectName(QStringLiteral("MInfo"));
    MInfo->setReadOnly(true);
    MInfo->setAccessibleName(QStringLiteral("Informacje o stacji"));
    infoLayout->addWidget(MInfo);
    SInfo->addWidget(SJunctions);
    SInfo->addWidget(PInfo);
    SInfo->setStretchFactor(0, 1);
    SInfo->setStretchFactor(1, 0);
    SInfo->setSizes({height() - 31 - 79, 74});
    FrameLayout()->addWidget(SInfo, 1);

    SetHelpContext(PageHelpContext);
    AHelp->SetOnExecute([](TObject *) { MvShowHelp(PageHelpContext); });
    // F1 in the junction list shows the page's topic too.
    FrStacjeWezlowe->SG->addAction(AHelp);
    connect(FrStacjeWezlowe, &TFrStacjeWezlowe::gotoStation, this, [this] { GoToJunction(); });
    UpdateActions();

    SetInfoVisible(false);
    SetJunctionsVisible(false);
}

bool TFrStacje::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Before the splitter lays out its new size, so it lays out these shares.
    if (AWatched == SJunctions && AEvent->type() == QEvent::Resize && !FJunctionsPanelMoved)
        FitJunctionsPanel();
    return TFrStacjeGrid::eventFilter(AWatched, AEvent);
}

void TFrStacje::FitJunctionsPanel()
{
    // The junction panel keeps its designed width while the station grid beside it still
    // shows every column (the free-text ones shrunk if need be); on a narrower page it gives
    // up width, but never below what its own columns need.
    const int own = FrStacjeWezlowe->SG->NarrowestWidth();
    pStacjeWezlowe->setMinimumWidth(own);
    const int total = SJunctions->width() - SJunctions->handleWidth();
    const int junctions = std::clamp(total - SG->NarrowestWidth(), own, std::max(own, JunctionsPanelWidth));
    SJunctions->setSizes({total - junctions, junctions});
}

void TFrStacje::SetInfoVisible(bool AValue)
{
    PInfo->setVisible(AValue);
    FInfoVisible = AValue;
    UpdateInfo();
}

void TFrStacje::SetJunctionsVisible(bool AValue)
{
    FJunctionsVisible = AValue;
    pStacjeWezlowe->setVisible(AValue);
    UpdateJunctions();
}

void TFrStacje::SetColorStacjaBrakCzynnFont(const QColor &AValue)
{
    FColorStacjaBrakCzynnFont = AValue;
    UpdateInfo();
}

void TFrStacje::SelectionChanged()
{
    if (FInfoVisible)
        UpdateInfo();
    if (FJunctionsVisible)
        UpdateJunctions();
}

void TFrStacje::UpdateInfo()
{
    if (!StationsList()) {
        MInfo->clear();
        return;
    }
    TWOTStationData *station = CurrentStation(); // reading its functions puts them in display order
    // No station passes the filter: there is no station to describe, closed or not.
    if (!station) {
        MInfo->clear();
        return;
    }
    QPalette pal = MInfo->palette();
    if (station->Czynnosci()->Count() == 0) {
        pal.setColor(QPalette::Text, FColorStacjaBrakCzynnFont);
        MInfo->setPalette(pal);
        MInfo->setPlainText(QStringLiteral("Stacja zamknięta dla odprawy przesyłek"));
    } else {
        pal.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        MInfo->setPalette(pal);
        MInfo->setPlainText(station->CzynnosciOpisAsString());
    }
}

void TFrStacje::UpdateJunctions()
{
    TWOTStationData *station = StationsList() ? CurrentStation() : nullptr;
    FrStacjeWezlowe->SetJunctionsList(station ? station->StacjeWezlowe() : nullptr);
}

void TFrStacje::GoToJunction()
{
    const int id = FrStacjeWezlowe->SelectedId();
    SetSelectedId(id);
    if (SelectedId() != id
        && ConfirmYesNo(this, QStringLiteral("Na liście nie znaleziono szukanej stacji węzłowej.\n\n"
                                             "Wyczyścić filtry ograniczające listę stacji?"))) {
        BClear->click();
        SetSelectedId(id);
    }
    if (SG->isVisible() && SG->isEnabled())
        SG->setFocus();
}
