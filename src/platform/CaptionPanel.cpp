/*
 * Builds a label bar over a content widget in a zero-margin vertical layout. The bar's colours
 * live in its palette, and each colour setter rewrites that palette through UpdateBar, while the
 * caption text and font go straight to the label.
 */
#include "CaptionPanel.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TCaptionPanel::TCaptionPanel(QWidget *AParent) : QFrame(AParent)
{
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FBar = new QLabel(this);
    FBar->setObjectName(QStringLiteral("Caption"));
    FBar->setAutoFillBackground(true);
    FBar->setContentsMargins(4, 2, 4, 2);
    FBar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Plain text, so a caption is never read as markup.
    FBar->setTextFormat(Qt::PlainText);
    QFont font = QApplication::font();
    font.setBold(true);
    // The font is scaled in whichever unit it is set in: an 11-point font becomes 13 points, a
    // 9-point one about 10.6.
    if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * 13.0 / 11.0));
    else
        font.setPointSizeF(font.pointSizeF() * 13.0 / 11.0);
    FBar->setFont(font);
    layout->addWidget(FBar);

    FContent = new QWidget(this);
    FContent->setObjectName(QStringLiteral("Content"));
    FContentLayout = new QVBoxLayout(FContent);
    FContentLayout->setContentsMargins(0, 0, 0, 0);
    FContentLayout->setSpacing(0);
    // Stretch 1: the bar keeps its fixed height and the content takes the rest.
    layout->addWidget(FContent, 1);
    UpdateBar();
}

QString TCaptionPanel::Caption() const
{
    return FBar->text();
}

void TCaptionPanel::SetCaption(const QString &AValue)
{
    FBar->setText(AValue);
    // The panel reads as its caption to a screen reader, the bar as its text.
    setAccessibleName(AValue);
}

void TCaptionPanel::SetCaptionColor(const QColor &AValue)
{
    FCaptionColor = AValue;
    UpdateBar();
}

void TCaptionPanel::SetCaptionFontColor(const QColor &AValue)
{
    FCaptionFontColor = AValue;
    UpdateBar();
}

QFont TCaptionPanel::CaptionFont() const
{
    return FBar->font();
}

void TCaptionPanel::SetCaptionFont(const QFont &AFont)
{
    FBar->setFont(AFont);
}

void TCaptionPanel::UpdateBar()
{
    QPalette pal = FBar->palette();
    // All three colour groups get the same colours, so the bar does not change when the window is
    // inactive or the panel disabled; autofill makes the label paint its Window colour.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Window, FCaptionColor);
        pal.setColor(group, QPalette::WindowText, FCaptionFontColor);
    }
    FBar->setPalette(pal);
}

void TCaptionPanel::SetContentWidget(QWidget *AWidget)
{
    while (QLayoutItem *item = FContentLayout->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->hide();
        delete item;
    }
    if (!AWidget)
        return;
    // show is needed after setParent, which leaves a reparented widget hidden.
    AWidget->setParent(FContent);
    FContentLayout->addWidget(AWidget);
    AWidget->show();
}
