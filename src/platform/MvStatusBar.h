#pragma once
// A status bar of fixed-width panels side by side. A panel shows its text, or is drawn by its
// owner (OnDrawPanel). Every panel is a child widget of its own, so that assistive technology
// reads each panel's text: an owner-drawn panel gets its text from the owner
// (SetPanelAccessibleText).

#include "MvClasses.h"

#include <QWidget>
#include <functional>
#include <vector>

class QPainter;
class TMvStatusBar;

// Draws owner-drawn panel AIndex into ARect.
using TDrawPanelEvent = std::function<void(TObject *ASender, int AIndex, QPainter &APainter, const QRect &ARect)>;

class TMvStatusBar : public QWidget, public TObject {
    Q_OBJECT
public:
    explicit TMvStatusBar(QWidget *AParent = nullptr);

    // Appends a panel; returns its index.
    int AddPanel(int AWidth, bool AOwnerDraw = false);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }

    int PanelWidth(int AIndex) const;
    void SetPanelWidth(int AIndex, int AWidth);
    QString PanelText(int AIndex) const;
    void SetPanelText(int AIndex, const QString &AText);
    bool PanelOwnerDraw(int AIndex) const;
    // What a screen reader says for an owner-drawn panel.
    void SetPanelAccessibleText(int AIndex, const QString &AText);
    QWidget *PanelWidget(int AIndex) const;
    // The panel's rectangle in the bar's coordinates.
    QRect PanelRect(int AIndex) const;

    TDrawPanelEvent OnDrawPanel;
    TNotifyEvent OnResize;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    friend class TMvStatusPanel;
    void Relayout();
    void DrawPanel(int AIndex, QPainter &APainter, const QRect &ARect);

    struct TPanel {
        QWidget *Widget;
        int Width;
        QString Text;
        bool OwnerDraw;
    };
    std::vector<TPanel> FPanels;
};
