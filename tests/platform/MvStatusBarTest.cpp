// The status bar's panels: plain text and label-with-value panels read to a screen reader
// what they show, a value panel draws its value in bold after the label, and the owner
// hears of every resize.
#include "MvStatusBar.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

class MvStatusBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Bar.resize(400, Bar.sizeHint().height());
        Text = Bar.AddPanel(150);
        Value = Bar.AddPanel(250);
    }

    // What the panel's widget paints, on a white ground.
    static QImage Painted(QWidget *APanel)
    {
        QImage image(APanel->size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        APanel->render(&image);
        return image;
    }

    TMvStatusBar Bar;
    int Text = -1;
    int Value = -1;
};

TEST_F(MvStatusBarTest, APanelReadsWhatItShows)
{
    Bar.SetPanelText(Text, QStringLiteral("Data: 01-06-2026"));
    Bar.SetPanelValue(Value, QStringLiteral(" Liczba stacji: "), QStringLiteral("1 234"));
    EXPECT_EQ(Bar.PanelText(Text), QStringLiteral("Data: 01-06-2026"));
    EXPECT_EQ(Bar.PanelWidget(Text)->accessibleName(), QStringLiteral("Data: 01-06-2026"));
    EXPECT_EQ(Bar.PanelText(Value), QStringLiteral(" Liczba stacji: 1 234"));
    EXPECT_EQ(Bar.PanelWidget(Value)->accessibleName(), QStringLiteral("Liczba stacji: 1 234"));
    // A value panel given plain text becomes a text panel, and the other way round.
    Bar.SetPanelText(Value, QStringLiteral("Gotowe"));
    EXPECT_EQ(Bar.PanelWidget(Value)->accessibleName(), QStringLiteral("Gotowe"));
    Bar.SetPanelValue(Text, QStringLiteral("Dane: "), QStringLiteral("WOT"));
    EXPECT_EQ(Bar.PanelWidget(Text)->accessibleName(), QStringLiteral("Dane: WOT"));
}

// The label in the bar's font, the value in bold right after it, on one baseline centred in
// the panel, inside the panel's sunken edge.
TEST_F(MvStatusBarTest, AValuePanelDrawsTheLabelPlainAndTheValueBold)
{
    const QString label = QStringLiteral("Obowiązuje od: ");
    const QString value = QStringLiteral("01-06-2026");
    Bar.SetPanelValue(Value, label, value);
    QWidget *panel = Bar.PanelWidget(Value);

    QImage expected(panel->size(), QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        const QRect inner = panel->rect().adjusted(1, 1, -1, -1);
        p.fillRect(inner, Bar.palette().window());
        const QFont font = Bar.font();
        QFont bold = font;
        bold.setBold(true);
        const QFontMetrics labelMetrics(font);
        const QFontMetrics valueMetrics(bold);
        const int height = std::max(labelMetrics.height(), valueMetrics.height());
        const int baseline = inner.top() + (inner.height() - height) / 2 + std::max(labelMetrics.ascent(), valueMetrics.ascent());
        p.setPen(Bar.palette().color(QPalette::WindowText));
        p.setFont(font);
        p.drawText(inner.left() + 2, baseline, label);
        p.setFont(bold);
        p.drawText(inner.left() + 2 + labelMetrics.horizontalAdvance(label), baseline, value);
        const QRect r = panel->rect();
        p.setPen(panel->palette().color(QPalette::Mid));
        p.drawLine(r.topLeft(), r.topRight());
        p.drawLine(r.topLeft(), r.bottomLeft());
        p.setPen(panel->palette().color(QPalette::Light));
        p.drawLine(r.bottomLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomRight());
    }
    EXPECT_EQ(Painted(panel), expected);
    // The same words as plain text look otherwise: the value is bold.
    Bar.SetPanelText(Value, label + value);
    EXPECT_NE(Painted(panel), expected);
}

TEST_F(MvStatusBarTest, EveryResizeIsToldBeforeThePanelsAreLaidOut)
{
    QSignalSpy resized(&Bar, &TMvStatusBar::resized);
    // The owner gives the second panel the room the first one leaves.
    QObject::connect(&Bar, &TMvStatusBar::resized, &Bar, [this] { Bar.SetPanelWidth(Value, Bar.width() - 150); });
    Bar.show();
    Bar.resize(600, Bar.height());
    EXPECT_GE(resized.count(), 1);
    EXPECT_EQ(Bar.PanelRect(Value), QRect(150, 0, 450, Bar.height()));
    const int before = resized.count();
    Bar.resize(600, Bar.height()); // the same size: no resize at all
    EXPECT_EQ(resized.count(), before);
    Bar.resize(500, Bar.height());
    EXPECT_EQ(resized.count(), before + 1);
    EXPECT_EQ(Bar.PanelRect(Value), QRect(150, 0, 350, Bar.height()));
}

} // namespace
