/*
 * Each panel is a child TMvStatusPanel that asks the bar to paint its content through DrawPanel
 * with its index, then draws its own sunken edge. The bar keeps every panel's state in FPanels.
 * The text setters update that state and the panel's accessible name, then repaint only that
 * panel. A width change goes through Relayout instead, which places the panels side by side at the
 * bar's full height. Panels are only appended, so an index returned by AddPanel stays valid.
 */
#include "MvStatusBar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

// One panel: a sunken frame with its text, or its label and value.
class TMvStatusPanel : public QWidget {
    Q_OBJECT
public:
    // FIndex is the panel's position in FPanels, used to fetch its state when painting.
    TMvStatusPanel(TMvStatusBar *ABar, int AIndex) : QWidget(ABar), FBar(ABar), FIndex(AIndex)
    {
        setObjectName(QStringLiteral("Panel%1").arg(AIndex));
        // Not opaque, so Qt fills the background first: a plain-text panel only draws its text,
        // never its whole rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The content is inset one pixel on every side, leaving room for the edge drawn after it.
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

int TMvStatusBar::AddPanel(int AWidth)
{
    // The index is the count before appending: the first panel gets 0, the next 1.
    const int index = PanelCount();
    auto *widget = new TMvStatusPanel(this, index);
    // A new panel is a plain-text panel with empty text.
    FPanels.push_back({widget, AWidth, {}, {}, false});
    Relayout();
    widget->show();
    return index;
}

// at() throws std::out_of_range on a bad index rather than reading past the vector.
int TMvStatusBar::PanelWidth(int AIndex) const { return FPanels.at(static_cast<size_t>(AIndex)).Width; }

void TMvStatusBar::SetPanelWidth(int AIndex, int AWidth)
{
    TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    // An unchanged width skips the relayout.
    if (panel.Width == AWidth)
        return;
    panel.Width = AWidth;
    Relayout();
}

QString TMvStatusBar::PanelText(int AIndex) const
{
    const TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    // On a plain-text panel Value is empty, so this is just the text; otherwise it is, for
    // example, " Liczba stacji: " + "1 234".
    return panel.Text + panel.Value;
}

void TMvStatusBar::SetPanelText(int AIndex, const QString &AText)
{
    TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    // Returns early only when the panel is already plain text with the same text; a
    // label-and-value panel always switches to plain text.
    if (!panel.HasValue && panel.Text == AText)
        return;
    panel.Text = AText;
    panel.Value.clear();
    panel.HasValue = false;
    panel.Widget->setAccessibleName(AText);
    panel.Widget->update();
}

void TMvStatusBar::SetPanelValue(int AIndex, const QString &ALabel, const QString &AValue)
{
    TPanel &panel = FPanels.at(static_cast<size_t>(AIndex));
    if (panel.HasValue && panel.Text == ALabel && panel.Value == AValue)
        return;
    panel.Text = ALabel;
    panel.Value = AValue;
    panel.HasValue = true;
    // Trimmed, so " Liczba stacji: " + "1 234" is read as "Liczba stacji: 1 234".
    panel.Widget->setAccessibleName((ALabel + AValue).trimmed());
    panel.Widget->update();
}

QWidget *TMvStatusBar::PanelWidget(int AIndex) const { return FPanels.at(static_cast<size_t>(AIndex)).Widget; }

QRect TMvStatusBar::PanelRect(int AIndex) const { return PanelWidget(AIndex)->geometry(); }

QSize TMvStatusBar::sizeHint() const
{
    // The width is only a hint, since the Expanding policy lets the bar grow; the height is one
    // text line plus 8 pixels.
    return {200, fontMetrics().height() + 8};
}

void TMvStatusBar::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    // A slot may call SetPanelWidth; the Relayout after it still applies the new height when no
    // width changed.
    emit resized();
    Relayout();
}

void TMvStatusBar::Relayout()
{
    // Panels are laid out from x = 0 onwards: widths 100, 0 and 150 give x 0, 100 (hidden) and
    // 100.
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
    if (panel.HasValue) {
        DrawLabelAndValue(panel.Text, panel.Value, APainter, ARect);
        return;
    }
    APainter.setPen(palette().color(QPalette::WindowText));
    // Two pixels of padding on each side, hence the elision width of width - 4.
    APainter.drawText(ARect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fontMetrics().elidedText(panel.Text, Qt::ElideRight, ARect.width() - 4));
}

void TMvStatusBar::DrawLabelAndValue(const QString &ALabel, const QString &AValue, QPainter &APainter,
                                     const QRect &ARect)
{
    // On the window's colour of its own: the panel's width changes with the page shown.
    APainter.fillRect(ARect, palette().window());
    const QFont font = this->font();
    APainter.setFont(font);
    APainter.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics labelMetrics(font);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics valueMetrics(bold);
    // Label and value share one baseline, the pair centred vertically in the panel.
    const int height = std::max(labelMetrics.height(), valueMetrics.height());
    // With a 20-pixel-high rect and a text height of 14, top is 3 below the rect's top; the
    // baseline is set by the larger ascent.
    const int top = ARect.top() + (ARect.height() - height) / 2;
    const int baseline = top + std::max(labelMetrics.ascent(), valueMetrics.ascent());
    const int left = ARect.left() + 2;
    APainter.drawText(left, baseline, ALabel);
    APainter.setFont(bold);
    // The value starts where the label's advance ends; the plain font is restored afterwards for
    // later drawing.
    APainter.drawText(left + labelMetrics.horizontalAdvance(ALabel), baseline, AValue);
    APainter.setFont(font);
}

#include "MvStatusBar.moc"
