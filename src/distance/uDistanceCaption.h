#pragma once
// The caption panel of the distance pages: a coloured caption bar with the panel's title
// in white bold type on top, the panel's content below it, no border.

#include <QFrame>

class QLabel;
class QVBoxLayout;

class TDistCaptionPanel : public QFrame {
    Q_OBJECT
public:
    TDistCaptionPanel(const QString &ACaption, QWidget *AParent = nullptr);

    QString Caption() const;
    // Where the content goes (no margins).
    QVBoxLayout *Body() const { return FBody; }

private:
    QLabel *FCaption;
    QVBoxLayout *FBody;
};
