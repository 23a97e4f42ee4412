/*
 * Builds a borderless frame with a bold caption label, painted on its own filled background, above
 * an empty stretching layout that callers fill through Body. The caption text also serves as the
 * frame's accessible name.
 */
#include "uDistanceCaption.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

TDistCaptionPanel::TDistCaptionPanel(const QString &ACaption, QWidget *AParent) : QFrame(AParent)
{
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    FCaption = new QLabel(ACaption, this);
    FCaption->setObjectName(QStringLiteral("Caption"));
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPixelSize(13);
    FCaption->setFont(font);
    // Without auto-fill, the label would not paint the palette's Window colour behind its text.
    FCaption->setAutoFillBackground(true);
    QPalette pal = FCaption->palette();
    pal.setColor(QPalette::Window, QColor(10, 36, 106));
    pal.setColor(QPalette::WindowText, Qt::white);
    FCaption->setPalette(pal);
    FCaption->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(FCaption);

    FBody = new QVBoxLayout;
    FBody->setContentsMargins(0, 0, 0, 0);
    FBody->setSpacing(0);
    // Stretch factor 1 gives the body all extra height, so the caption keeps its natural size.
    layout->addLayout(FBody, 1);
    setAccessibleName(ACaption);
}

QString TDistCaptionPanel::Caption() const { return FCaption->text(); }
