#pragma once
// A panel with a coloured caption bar: the caption in white bold letters on a bar in the
// program's colour across the top, and a content area below it for the panel's children.
// The pages use it to title a part of the page ("Stacje węzłowe:").
//
// Put children into Content() (it has a vertical layout with no margins), or hand one widget
// to SetContentWidget, which makes it fill the area. The bar is a label, so screen readers
// read the caption.

#include "MvClasses.h"

#include <QColor>
#include <QFrame>
#include <QString>

class QLabel;
class QVBoxLayout;

class TCaptionPanel : public QFrame, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TCaptionPanel)
    explicit TCaptionPanel(QWidget *AParent = nullptr);

    // The program's colour: the bar's colour unless the owner gives another.
    static QColor DefaultCaptionColor() { return QColor(10, 36, 106); }

    QString Caption() const;
    void SetCaption(const QString &AValue);
    QColor CaptionColor() const { return FCaptionColor; }
    void SetCaptionColor(const QColor &AValue);
    QColor CaptionFontColor() const { return FCaptionFontColor; }
    void SetCaptionFontColor(const QColor &AValue);
    // The caption's font: the system UI font, bold, 13/11 of the UI font's size (the bar
    // stands out a little from the text of the page).
    QFont CaptionFont() const;
    void SetCaptionFont(const QFont &AFont);
    // The bar itself (object name "Caption"), e.g. for its height.
    QLabel *CaptionBar() const { return FBar; }

    // Where the panel's children go.
    QWidget *Content() const { return FContent; }
    // Puts AWidget into the content area, filling it; a widget it held before is hidden
    // (it stays the panel's child).
    void SetContentWidget(QWidget *AWidget);

private:
    void UpdateBar();

    QLabel *FBar = nullptr;
    QWidget *FContent = nullptr;
    QVBoxLayout *FContentLayout = nullptr;
    QColor FCaptionColor = DefaultCaptionColor();
    QColor FCaptionFontColor{Qt::white};
};
