/*
 * Builds the frameless caption panels the distance pages share, with the caption in the
 * application's font made bold.
 */
#include "uDistanceContext.h"

#include "CaptionPanel.h"

#include <QApplication>

TCaptionPanel *MakeCaptionPanel(const QString &ACaption, QWidget *AParent)
{
    auto *panel = new TCaptionPanel(AParent);
    panel->SetCaption(ACaption);
    QFont font = QApplication::font();
    font.setBold(true);
    // Pixel size, not point size: the caption stays 13 pixels high at any screen resolution.
    font.setPixelSize(13);
    panel->SetCaptionFont(font);
    panel->setFrameShape(QFrame::NoFrame);
    return panel;
}
