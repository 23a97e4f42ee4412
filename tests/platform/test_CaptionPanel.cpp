// The caption panel: white bold caption on the coloured bar, children in the content area
// below it, the caption readable by screen readers.
#include "CaptionPanel.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

QColor PixelAt(const QImage &AImage, const QPoint &APoint)
{
    return QColor(AImage.pixel(APoint));
}

TEST(CaptionPanel, DrawsTheCaptionWhiteOnTheBarAndTheContentBelow)
{
    TCaptionPanel panel;
    panel.SetCaption(QStringLiteral("Stacje węzłowe:"));
    auto *list = new QListWidget;
    panel.SetContentWidget(list);
    panel.resize(280, 200);
    panel.show();
    QApplication::processEvents();

    QLabel *bar = panel.CaptionBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("Caption"));
    EXPECT_TRUE(panel.CaptionFont().bold());
    EXPECT_GT(panel.CaptionFont().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(bar->width(), 280);
    // The content fills the rest of the panel, right under the bar.
    const QRect content = list->geometry().translated(panel.Content()->pos());
    EXPECT_EQ(content.top(), bar->geometry().bottom() + 1);
    EXPECT_EQ(content.bottom(), 199);

    const QImage image = panel.grab().toImage();
    // The bar's right end holds no text: pure bar colour.
    EXPECT_EQ(PixelAt(image, QPoint(275, bar->height() / 2)), TCaptionPanel::DefaultCaptionColor());
    // The caption's letters are white: somewhere on the left of the bar there is white ink.
    bool white = false;
    for (int x = 0; x < 120 && !white; ++x)
        for (int y = 0; y < bar->height() && !white; ++y)
            white = PixelAt(image, QPoint(x, y)) == QColor(Qt::white);
    EXPECT_TRUE(white);
}

TEST(CaptionPanel, TakesAnotherBarColourAndReadsAsItsCaption)
{
    TCaptionPanel panel;
    panel.SetCaption(QStringLiteral("Stacja 1"));
    panel.SetCaptionColor(QColor(0, 128, 0));
    panel.resize(200, 100);
    panel.show();
    QApplication::processEvents();
    const QImage image = panel.grab().toImage();
    EXPECT_EQ(PixelAt(image, QPoint(195, panel.CaptionBar()->height() / 2)), QColor(0, 128, 0));

    QAccessibleInterface *barAccess = QAccessible::queryAccessibleInterface(panel.CaptionBar());
    ASSERT_NE(barAccess, nullptr);
    EXPECT_EQ(barAccess->text(QAccessible::Name), QStringLiteral("Stacja 1"));
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Stacja 1"));
}

TEST(CaptionPanel, ANewContentWidgetReplacesTheOldOne)
{
    TCaptionPanel panel;
    panel.resize(200, 100);
    auto *first = new QListWidget;
    auto *second = new QListWidget;
    panel.SetContentWidget(first);
    panel.SetContentWidget(second);
    panel.show();
    QApplication::processEvents();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->parentWidget(), panel.Content());
}

} // namespace
