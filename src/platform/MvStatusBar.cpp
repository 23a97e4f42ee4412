#include "MvStatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

// One panel: a sunken frame with its text, or whatever the bar's owner draws.
class TMvStatusPanel : public QWidget {
    Q_OBJECT
public:
    TMvStatusPanel(TMvStatusBar *ABar, int AIndex) : QWidget(ABar), FBar(ABar), FIndex(AIndex)
    {
        setObjectName(QStringLiteral("Panel%1").arg(AIndex));
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect inner = rect().adjusted(1, 1, -1, -1);
        FBar->DrawPanel(FIndex, p, inner);
        // A thin sunken edge, as status bar panels have.
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(rect().topLeft(), rect().topRight());
        p.drawLine(rect().topLeft(), rect().bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(rect().bottomLeft(), rect().bottomRight());
        p.drawLine(rect().topRight(), rect().bottomRight());
    }

private:
    TMvStatusBar *FBar;
    int FIndex;
};

TMvStatusBar::TMvStatusBar(QWidget *AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("StatusBar"));
    setAccessibleName(QStringLiteral("Pasek stanu"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int TMvStatusBar::AddPanel(int AWidth, bool AOwnerDraw)
{
    const int index = PanelCount();
    auto *widget = new TMvStatusPanel(this, index);
    FPanels.push_back({widget, AWidth, {}, AOwnerDraw});
    Relayout();
    widget->show();
    return index;
}

int TMvStatusBar::PanelWidth(int AIndex) const { return FPanels.at(static_cast<size_t>(AIndex)).Width; }

void TMvStatusBar::SetPanelWidth(int AIndex, int AWidth)
{
    TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    if (panel.Width == AWidth)
        return;
    panel.Width = AWidth;
    Relayout();
}

QString TMvStatusBar::PanelText(int AIndex) const { return FPanels.at(static_cast<size_t>(AIndex)).Text; }

void TMvStatusBar::SetPanelText(int AIndex, const QString &AText)
{
    TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    if (panel.Text == AText)
        return;
    panel.Text = AText;
    if (!panel.OwnerDraw)
        panel.Widget->setAccessibleName(AText);
    panel.Widget->update();
}

bool TMvStatusBar::PanelOwnerDraw(int AIndex) const { return FPanels.at(static_cast<size_t>(AIndex)).OwnerDraw; }

void TMvStatusBar::SetPanelAccessibleText(int AIndex, const QString &AText)
{
    FPanels.at(static_cast<size_t>(AIndex)).Widget->setAccessibleName(AText);
}

QWidget *TMvStatusBar::PanelWidget(int AIndex) const { return FPanels.at(static_cast<size_t>(AIndex)).Widget; }

QRect TMvStatusBar::PanelRect(int AIndex) const { return PanelWidget(AIndex)->geometry(); }

QSize TMvStatusBar::sizeHint() const
{
    return {200, fontMetrics().height() + 8};
}

void TMvStatusBar::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (OnResize)
        OnResize(this);
    Relayout();
}

void TMvStatusBar::Relayout()
{
    int left = 0;
    for (const TPanel &panel : FPanels) {
        panel.Widget->setGeometry(left, 0, panel.Width, height());
        panel.Widget->setVisible(panel.Width > 0);
        left += panel.Width;
    }
}

void TMvStatusBar::DrawPanel(int AIndex, QPainter &APainter, const QRect &ARect)
{
    const TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    if (panel.OwnerDraw) {
        if (OnDrawPanel)
            OnDrawPanel(this, AIndex, APainter, ARect);
        return;
    }
    APainter.setPen(palette().color(QPalette::WindowText));
    APainter.drawText(ARect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(panel.Text, Qt::ElideRight, ARect.width() - 4));
}

#include "MvStatusBar.moc"
