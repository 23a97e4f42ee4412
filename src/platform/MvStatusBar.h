#pragma once
// A status bar of fixed-width panels side by side. A panel shows its text, or a label with a
// value after it in bold (SetPanelValue). Every panel is a child widget of its own, so that
// assistive technology reads each panel's text: the panel's accessible name is what it
// shows.

#include "MvClasses.h"

#include <QWidget>
#include <vector>

class QPainter;

class TMvStatusBar : public QWidget, public TObject {
    Q_OBJECT
public:
    explicit TMvStatusBar(QWidget *AParent = nullptr);

    // Appends a panel; returns its index.
    int AddPanel(int AWidth);
    int PanelCount() const { return static_cast<int>(FPanels.size()); }

    int PanelWidth(int AIndex) const;
    void SetPanelWidth(int AIndex, int AWidth);
    // All the panel shows: its text, or its label and value together.
    QString PanelText(int AIndex) const;
    // Plain text, elided at the right when the panel is too narrow.
    void SetPanelText(int AIndex, const QString &AText);
    // A label (" Liczba stacji: ") with its value ("1 234") after it in bold, on one baseline
    // centred in the panel; a screen reader reads both, trimmed.
    void SetPanelValue(int AIndex, const QString &ALabel, const QString &AValue);
    QWidget *PanelWidget(int AIndex) const;
    // The panel's rectangle in the bar's coordinates.
    QRect PanelRect(int AIndex) const;

    QSize sizeHint() const override;

signals:
    // The bar's size changed (before its panels are laid out again): the owner may give the
    // panels other widths.
    void resized();

protected:
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    friend class TMvStatusPanel;
    void Relayout();
    void DrawPanel(int AIndex, QPainter &APainter, const QRect &ARect);
    void DrawLabelAndValue(const QString &ALabel, const QString &AValue, QPainter &APainter, const QRect &ARect);

    struct TPanel {
        QWidget *Widget;
        int Width;
        // Plain text, or the label of a label-and-value panel.
        QString Text;
        QString Value;
        bool HasValue = false;
    };
    std::vector<TPanel> FPanels;
};
