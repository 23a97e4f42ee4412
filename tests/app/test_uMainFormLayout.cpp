// The main window on a small and on a large screen: on each page every column of every grid
// lies whole within its view, with room left for the vertical scroll bar a full grid shows,
// so nothing is read only after scrolling sideways; the entry frames show their longest
// text whole.

#include "AppTestSupport.h"
#include "MvGridHeader.h"
#include "MvGridView.h"
#include "StationNumberEdit.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrStacje.h"
#include "uFrStacjeWezlowe.h"
#include "uFrWynikiGrid.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

const QDate Day(2026, 12, 12);
const int Aleksandrow = 70245; // reached through two junctions
const int Gloskow = 40480;      // narrow gauge, closed for consignments, with a transition station
const int KrakowGlowny = 40304; // a junction

// What the tests look at: the window's size on the screen (a window manager's frame and title
// take some of the screen).
struct TScreenCase {
    const char *Name;
    QSize Screen;
};
const QSize FrameAllowance(8, 32);

void PrintTo(const TScreenCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Screen.width() << "x" << ACase.Screen.height();
}

class MainFormLayoutTest : public TSampleMainWindowTest, public ::testing::WithParamInterface<TScreenCase> {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        OpenSampleWindow(Day);
        Form->setWindowState(Qt::WindowNoState);
        Form->resize(GetParam().Screen - FrameAllowance);
        Form->show();
        QApplication::setActiveWindow(Form.get());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Minimal = Form->TSDistanceMin->findChild<TFrOdlegloscMinimalna *>();
        Real = Form->TSDistanceReal->findChild<TFrOdlegloscRzeczywista *>();
        Stations = Form->TSStations->findChild<TFrStacje *>();
        ASSERT_TRUE(Minimal && Real && Stations);
    }

    void ShowPage(QWidget *ASheet)
    {
        Form->PCPages->setCurrentWidget(ASheet);
        QApplication::processEvents();
    }

    // Every column section of AGrid within its viewport, and no sideways scrolling, also
    // with the vertical scroll bar that rows filling the view bring.
    static void ExpectColumnsReadable(TMvGridView *AGrid, const char *AWhat)
    {
        SCOPED_TRACE(AWhat);
        AGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QApplication::processEvents();
        const TMvGridHeader *header = AGrid->Header();
        const int room = AGrid->viewport()->width();
        EXPECT_EQ(AGrid->horizontalScrollBar()->maximum(), 0) << "view " << room << " px";
        for (int c = 0; c < AGrid->model()->columnCount(); ++c) {
            if (AGrid->isColumnHidden(c))
                continue;
            const QString caption = AGrid->GridModel()->headerData(c, Qt::Horizontal).toString();
            const int left = header->sectionViewportPosition(c);
            const int right = left + header->sectionSize(c);
            EXPECT_GE(left, 0) << caption.toStdString();
            EXPECT_LE(right, room) << caption.toStdString() << ": " << left << "-" << right << " in " << room;
            EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c)) << caption.toStdString();
        }
        AGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    // The read-only field shows its whole text: the room a line edit leaves for its text
    // (its contents rectangle less its margins, as QLineEdit lays it out) holds the text.
    static void ExpectWholeText(QLineEdit *AEdit, const char *AWhat)
    {
        SCOPED_TRACE(AWhat);
        ASSERT_FALSE(AEdit->text().isEmpty());
        QStyleOptionFrame option;
        option.initFrom(AEdit);
        option.lineWidth = AEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, AEdit);
        option.state |= QStyle::State_Sunken;
        const QRect contents = AEdit->style()->subElementRect(QStyle::SE_LineEditContents, &option, AEdit);
        constexpr int LineEditHorizontalMargin = 2; // QLineEdit's own, on each side
        const int room = contents.width() - AEdit->textMargins().left() - AEdit->textMargins().right()
                         - 2 * LineEditHorizontalMargin;
        EXPECT_LE(AEdit->fontMetrics().horizontalAdvance(AEdit->text()), room) << AEdit->text().toStdString();
    }

    TFrOdlegloscMinimalna *Minimal = nullptr;
    TFrOdlegloscRzeczywista *Real = nullptr;
    TFrStacje *Stations = nullptr;
};

TEST_P(MainFormLayoutTest, EveryColumnOfTheStationsPageCanBeRead)
{
    ShowPage(Form->TSStations);
    Stations->SetSelectedId(DMWOT->Stations()->FindByNumber(Aleksandrow)->Id());
    QApplication::processEvents();
    ASSERT_GT(Stations->FrStacjeWezlowe->RowCount(), 0);
    ExpectColumnsReadable(Stations->SG, "stations");
    ExpectColumnsReadable(Stations->FrStacjeWezlowe->SG, "junctions");
}

TEST_P(MainFormLayoutTest, EveryColumnAndFieldOfTheMinimalDistancePageCanBeRead)
{
    ShowPage(Form->TSDistanceMin);
    Minimal->FrStacja1->SetStationId(DMWOT->Stations()->FindByNumber(Gloskow)->Id());
    Minimal->FrStacja2->SetStationId(DMWOT->Stations()->FindByNumber(KrakowGlowny)->Id());
    Minimal->ComputeDistances();
    QApplication::processEvents();
    ASSERT_GT(Minimal->FrWyniki->RowCount(), 0);
    ExpectColumnsReadable(Minimal->FrWyniki->SG, "candidates");
    ASSERT_TRUE(Minimal->FrStacja1->EStPrzejsciaNazwa->isVisible());
    ExpectWholeText(Minimal->FrStacja1->ECzynnosci, "closed station");
    ExpectWholeText(Minimal->FrStacja1->EStPrzejsciaNazwa, "transition station");
}

TEST_P(MainFormLayoutTest, EveryColumnAndFieldOfTheRealDistancePageCanBeRead)
{
    ShowPage(Form->TSDistanceReal);
    for (auto [frame, number] : {std::pair{Real->FrStacja1, "040480"}, std::pair{Real->FrStacja2, "030110"}}) {
        frame->NENumer->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(frame->NENumer, QString::fromLatin1(number));
    }
    QApplication::processEvents();
    ASSERT_GT(Real->FrDrogaPrzewozu->RowCount(), 2);
    ExpectColumnsReadable(Real->FrDrogaPrzewozu->SG, "route");
    ASSERT_TRUE(Real->FrStacja1->EStPrzejsciaNazwa->isVisible());
    ExpectWholeText(Real->FrStacja1->ECzynnosci, "closed station");
    ExpectWholeText(Real->FrStacja1->EStPrzejsciaNazwa, "transition station");
}

INSTANTIATE_TEST_SUITE_P(Screens, MainFormLayoutTest,
                         ::testing::Values(TScreenCase{"small", QSize(800, 600)}, TScreenCase{"large", QSize(1280, 900)}),
                         [](const ::testing::TestParamInfo<TScreenCase> &AInfo) { return std::string(AInfo.param.Name); });

} // namespace
