#pragma once
// The anchoring panel: keeps the layout of its child widgets proportional when it changes
// size. It remembers every child's rectangle at one "base" size of the panel; on every resize
// it scales each base rectangle by the ratio of the current size to the base size. A
// per-child setting (TControlDataItem, matched to the child by its object name) says whether
// the child is stretched with the panel or keeps its size and sits at the left, centre or
// right (top, centre or bottom) of its scaled area.
//
// Use: place the children for the panel's design size, give the panel that size, add the
// settings (ControlsData().Add("bWybierz")->...), then SetActive(true): the base is taken
// from the layout as it stands. Adding or removing a child, a font change,
// ChangeControlData and MoveControlFrom take the base anew. The panel must not have a
// QLayout: it places its children itself.

#include "MvClasses.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class TMvPanel;
class TControlDataItems;

enum class TAnchorHorizontal { ahLeft, ahCenter, ahRight };
enum class TAnchorVertical { avTop, avCenter, avBottom };

// How one child follows the panel, and its rectangle at the base size.
class TControlDataItem {
public:
    explicit TControlDataItem(TControlDataItems *ACollection) : FCollection(ACollection) {}

    // The left edge scales with the panel width (else it stays at its base value).
    bool MoveHorizontal() const { return FMoveHorizontal; }
    void SetMoveHorizontal(bool AValue) { FMoveHorizontal = AValue; }
    // The top edge scales with the panel height.
    bool MoveVertical() const { return FMoveVertical; }
    void SetMoveVertical(bool AValue) { FMoveVertical = AValue; }
    // Where a child that is not stretched sits in its scaled width / height.
    TAnchorHorizontal AnchorHorizontal() const { return FAnchorHorizontal; }
    void SetAnchorHorizontal(TAnchorHorizontal AValue);
    TAnchorVertical AnchorVertical() const { return FAnchorVertical; }
    void SetAnchorVertical(TAnchorVertical AValue) { FAnchorVertical = AValue; }
    // The child's width / height is stretched with the panel.
    bool ResizeOnWidth() const { return FResizeOnWidth; }
    void SetResizeOnWidth(bool AValue) { FResizeOnWidth = AValue; }
    bool ResizeOnHeight() const { return FResizeOnHeight; }
    void SetResizeOnHeight(bool AValue) { FResizeOnHeight = AValue; }
    // A free grouping number (SetFontTag).
    int Tag() const { return FTag; }
    void SetTag(int AValue) { FTag = AValue; }
    // The older form of AnchorHorizontal ahRight: true sets it; false changes nothing else.
    bool ToRightSide() const { return FToRightSide; }
    void SetToRightSide(bool AValue);

    // The child's object name: the key that matches settings and children (case matters).
    const QString &ControlName() const { return FControlName; }
    void SetControlName(const QString &AValue) { FControlName = AValue; }
    // The child described; null once it is destroyed (the settings stay until the next base).
    QWidget *Control() const { return FControl; }
    void SetControl(QWidget *AControl) { FControl = AControl; }

    // The rectangle at the base size: left, top, right edge (left + width), bottom edge.
    int BaseLeft() const { return FPosX; }
    int BaseTop() const { return FPosY; }
    int BaseRight() const { return FWidth; }
    int BaseBottom() const { return FHeight; }
    void SetBaseRect(const QRect &ARect);

    // "QPushButton - bWybierz" for a bound child, else "Control" and the index in four
    // digits ("Control0003").
    QString DisplayName() const;
    int Index() const;

    // Copies the settings and the name; not the child or the base rectangle.
    void Assign(const TControlDataItem &ASource);

private:
    friend class TMvPanel;
    friend class TControlDataItems;
    TControlDataItems *FCollection;
    bool FMoveHorizontal = true;
    bool FMoveVertical = true;
    TAnchorHorizontal FAnchorHorizontal = TAnchorHorizontal::ahLeft;
    TAnchorVertical FAnchorVertical = TAnchorVertical::avTop;
    QPointer<QWidget> FControl;
    QString FControlName;
    bool FControlRead = false; // working flag of the base capture
    bool FResizeOnHeight = true;
    int FWidth = 0;
    bool FResizeOnWidth = true;
    int FTag = 0;
    bool FToRightSide = false;
    int FHeight = 0;
    int FPosX = 0;
    int FPosY = 0;
};

// The settings of a panel's children; owns its items.
class TControlDataItems {
public:
    explicit TControlDataItems(TMvPanel *APanel) : FPanel(APanel) {}
    TControlDataItems(const TControlDataItems &) = delete;
    TControlDataItems &operator=(const TControlDataItems &) = delete;

    TMvPanel *Panel() const { return FPanel; }
    int Count() const { return static_cast<int>(FItems.size()); }
    TControlDataItem *Items(int AIndex) const;
    int IndexOf(const TControlDataItem *AItem) const;

    // A new item with the default settings for the child named AControlName.
    TControlDataItem *Add(const QString &AControlName);
    // The item named exactly AControlName, searched from the last; null if none.
    TControlDataItem *Find(const QString &AControlName) const;
    // The item bound to AControl, searched from the last; null if none.
    TControlDataItem *Find(const QWidget *AControl) const;
    // The item of AControl's name; else a new one bound to the control and named after it,
    // passed to the panel's InitControlData.
    TControlDataItem *FindOrAdd(QWidget *AControl);
    void Delete(int AIndex);
    void Clear() { FItems.clear(); }

    // The smallest base left and top edges, each at most 0.
    void ComputeOffsets(int &ALeft, int &ATop) const;
    // Unbinds every item from its child.
    void NilControls();
    // Orders the items by display name.
    void Sort();
    // Copies the settings of every item of ASource (not the children or base rectangles).
    void Assign(const TControlDataItems &ASource);

private:
    friend class TMvPanel;
    TMvPanel *FPanel;
    std::vector<std::unique_ptr<TControlDataItem>> FItems;
};

// Tells whether a child sizes itself (AAutoSize in and out).
using TControlIsAutoSize = std::function<void(TObject *ASender, QWidget *AControl, bool &AAutoSize)>;

class TMvPanel : public QWidget, public TObject {
    Q_OBJECT
public:
    explicit TMvPanel(QWidget *AParent = nullptr);
    ~TMvPanel() override;

    // The panel manages its children (off by default). Setting it takes the base.
    bool Active() const { return FActive; }
    void SetActive(bool AValue);
    bool IsActive() const { return FActive; }

    // The panel size at the last base capture.
    int BaseWidth() const { return FBaseWidth; }
    int BaseHeight() const { return FBaseHeight; }

    // While disabled, a size change of the panel does not move the children.
    TMvLockCounter &ControlsCanChange() { return FControlsCanChange; }

    TControlDataItems &ControlsData() { return FControlsData; }
    const TControlDataItems &ControlsData() const { return FControlsData; }
    void SetControlsData(const TControlDataItems &AValue) { FControlsData.Assign(AValue); }

    // Takes the base: every child's current rectangle at the current size. Only when active,
    // with capture not suspended and a panel of non-zero width and height. Settings of
    // children that no longer exist (or are now named otherwise) are dropped.
    virtual void ReadControlsData();
    // Takes AControl's current rectangle as its new base rectangle. ERangeError
    // "Nie znaleziono kontrolki o nazwie: %s" when the control has no item.
    void ChangeControlData(QWidget *AControl);
    // Moves a child over from another anchoring panel (AFrom, or the control's parent when
    // that is one) with its settings, then takes the base.
    void MoveControlFrom(QWidget *AControl, TMvPanel *AFrom = nullptr);
    // Gives AFont to every child whose item has the tag ATag.
    void SetFontTag(const QFont &AFont, int ATag);
    // Focuses the first child in tab order that can take the focus.
    void SetFocus();

    TControlIsAutoSize OnControlIsAutoSize;

protected:
    // The child sizes itself: its dynamic property "autoSize" when set, otherwise true for
    // labels and one-line edits (they take their size from their text and font); then
    // OnControlIsAutoSize may change the answer.
    virtual bool ControlIsAutoSize(QWidget *AControl);
    // Class-specific defaults of a new item; none here.
    virtual void InitControlData(QWidget *AControl, TControlDataItem *AItem) {}
    virtual void DoControlIsAutoSize(QWidget *AControl, bool &AAutoSize);

    void resizeEvent(QResizeEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void childEvent(QChildEvent *AEvent) override;

private:
    friend class TControlDataItems;
    // The children the panel lays out: widgets that are not windows of their own.
    QList<QWidget *> ChildControls() const;
    // The size the children are laid out for (a hidden panel gets its resize late).
    QSize LayoutSize() const;
    void Capture(const QSize &ABaseSize);
    void ScheduleCapture();
    void FlushCapture();
    void RelayControls(const QSize &ASize);
    void RepositionControls(const QSize &ASize);

    bool FActive = false;
    int FBaseHeight = 0;
    int FBaseWidth = 0;
    TMvLockCounter FControlsCanChange;
    TMvLockCounter FControlsCanRead;
    TControlDataItems FControlsData{this};
    QSize FLaidSize;
    bool FCapturePending = false;
    bool FCapturePosted = false;
    bool FDestroying = false;
};
