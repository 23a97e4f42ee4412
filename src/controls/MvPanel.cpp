/*
 * TMvPanel records a base rectangle and layout settings for each child widget in
 * TControlDataItems, taken at a base panel size, and on each resize scales every child by the
 * ratio of the new size to that base, following its move, resize and anchor settings. Adding or
 * removing a child schedules a new capture through a queued call, and FlushCapture runs a pending
 * capture at once when something needs the base first. FControlsCanRead and FControlsCanChange are
 * lock counters: relayout holds the first so that moving children never re-captures, and a font
 * change holds the second so that repositioning never triggers a relayout.
 */
#include "MvPanel.h"
#include "MvPlRes.h"

#include "MvExceptions.h"

#include <QChildEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace {

const char *const SControlNotFound = "Nie znaleziono kontrolki o nazwie: %s";

// v + 0.5 truncated toward zero.
int R(double AValue) { return static_cast<int>(std::trunc(AValue + 0.5)); }

} // namespace

// --- TControlDataItem -----------------------------------------------------------------------

void TControlDataItem::SetAnchorHorizontal(TAnchorHorizontal AValue)
{
    FAnchorHorizontal = AValue;
    // FToRightSide follows the anchor: ahRight sets it, and any other anchor clears it.
    FToRightSide = AValue == TAnchorHorizontal::ahRight;
}

void TControlDataItem::SetToRightSide(bool AValue)
{
    FToRightSide = AValue;
    // Clearing FToRightSide leaves the anchor as it is.
    if (AValue)
        FAnchorHorizontal = TAnchorHorizontal::ahRight;
}

void TControlDataItem::SetBaseRect(const QRect &ARect)
{
    FPosX = ARect.left();
    FPosY = ARect.top();
    // FWidth and FHeight hold the right and bottom edges, not the extent: the rect (10, 20, 30×40)
    // gives 10, 20, 40, 60. RelayControls scales these edges.
    FWidth = ARect.left() + ARect.width();
    FHeight = ARect.top() + ARect.height();
}

int TControlDataItem::Index() const { return FCollection ? FCollection->IndexOf(this) : -1; }

QString TControlDataItem::DisplayName() const
{
    if (FControl)
        return QString::fromLatin1(FControl->metaObject()->className()) + QStringLiteral(" - ")
            + FControl->objectName();
    return QStringLiteral("Control%1").arg(Index(), 4, 10, QLatin1Char('0'));
}

void TControlDataItem::Assign(const TControlDataItem &ASource)
{
    // Only the settings are copied; the target keeps its own control, base rectangle and read
    // mark.
    FAnchorHorizontal = ASource.FAnchorHorizontal;
    FAnchorVertical = ASource.FAnchorVertical;
    FControlName = ASource.FControlName;
    FMoveHorizontal = ASource.FMoveHorizontal;
    FMoveVertical = ASource.FMoveVertical;
    FResizeOnHeight = ASource.FResizeOnHeight;
    FResizeOnWidth = ASource.FResizeOnWidth;
    FTag = ASource.FTag;
    FToRightSide = ASource.FToRightSide;
}

// --- TControlDataItems ----------------------------------------------------------------------

TControlDataItem *TControlDataItems::Items(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        throw EListError(QString::fromUtf8(MvPlRes::SListIndexError), {AIndex});
    // The index has been checked above, so the cast to size_t cannot wrap.
    return FItems[static_cast<size_t>(AIndex)].get();
}

int TControlDataItems::IndexOf(const TControlDataItem *AItem) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<size_t>(i)].get() == AItem)
            return i;
    return -1;
}

TControlDataItem *TControlDataItems::Add(const QString &AControlName)
{
    FItems.push_back(std::make_unique<TControlDataItem>(this));
    FItems.back()->FControlName = AControlName;
    return FItems.back().get();
}

TControlDataItem *TControlDataItems::Find(const QString &AControlName) const
{
    // The search runs from the end, so of several items with one name the last added wins.
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->FControlName == AControlName)
            return it->get();
    return nullptr;
}

TControlDataItem *TControlDataItems::Find(const QWidget *AControl) const
{
    if (!AControl)
        return nullptr;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->FControl == AControl)
            return it->get();
    return nullptr;
}

TControlDataItem *TControlDataItems::FindOrAdd(QWidget *AControl)
{
    TControlDataItem *item = Find(AControl->objectName());
    // An item already taken by another child in this capture is not shared: unnamed children
    // (and children with the same name) each get their own.
    if (item && item->FControlRead && item->FControl && item->FControl != AControl)
        item = nullptr;
    if (item)
        return item;
    item = Add(AControl->objectName());
    item->FControl = AControl;
    // A new item gets its first settings from the panel before it is returned.
    if (FPanel)
        FPanel->InitControlData(AControl, item);
    return item;
}

void TControlDataItems::Delete(int AIndex)
{
    // Called only for its check: a bad index throws EListError before erase.
    Items(AIndex);
    FItems.erase(FItems.begin() + AIndex);
}

void TControlDataItems::ComputeOffsets(int &ALeft, int &ATop) const
{
    // Both offsets start at 0, so only negative positions count: lefts 5, -8, -3 give ALeft -8.
    ALeft = 0;
    ATop = 0;
    for (const auto &item : FItems) {
        ALeft = std::min(ALeft, item->FPosX);
        ATop = std::min(ATop, item->FPosY);
    }
}

void TControlDataItems::NilControls()
{
    for (const auto &item : FItems)
        item->FControl = nullptr;
}

void TControlDataItems::Sort()
{
    std::vector<std::pair<QString, std::unique_ptr<TControlDataItem>>> named;
    named.reserve(FItems.size());
    for (auto &item : FItems) {
        // Each name is computed once, before sorting, because the items are moved out of FItems
        // during the sort.
        QString name = item->DisplayName();
        named.emplace_back(std::move(name), std::move(item));
    }
    // The stable sort keeps items whose names differ only in case in their earlier order.
    std::stable_sort(named.begin(), named.end(), [](const auto &a, const auto &b) {
        return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    for (size_t i = 0; i < named.size(); ++i)
        FItems[i] = std::move(named[i].second);
}

void TControlDataItems::Assign(const TControlDataItems &ASource)
{
    if (&ASource == this)
        return;
    // The copies belong to this collection and have no control; Assign then overwrites the empty
    // name.
    FItems.clear();
    for (const auto &item : ASource.FItems)
        Add(QString())->Assign(*item);
}

// --- TMvPanel -------------------------------------------------------------------------------

TMvPanel::TMvPanel(QWidget *AParent) : QWidget(AParent) {}

// Set before QWidget's destructor deletes the children, so the child and resize events of the
// teardown return early.
TMvPanel::~TMvPanel() { FDestroying = true; }

QList<QWidget *> TMvPanel::ChildControls() const
{
    QList<QWidget *> result;
    for (QObject *o : children())
        if (o->isWidgetType()) {
            auto *w = static_cast<QWidget *>(o);
            // A top-level window whose parent is the panel is not laid out by it.
            if (!w->isWindow())
                result << w;
        }
    return result;
}

// FLaidSize is the size of the last layout; before any layout the current size stands in.
QSize TMvPanel::LayoutSize() const { return FLaidSize.isValid() ? FLaidSize : size(); }

void TMvPanel::SetActive(bool AValue)
{
    FActive = AValue;
    if (!FDestroying)
        ReadControlsData();
}

void TMvPanel::ReadControlsData() { Capture(LayoutSize()); }

void TMvPanel::Capture(const QSize &ABaseSize)
{
    // Nothing is captured while the panel is inactive, being destroyed or locked by a relayout, or
    // while it has no area.
    if (!FActive || FDestroying || FControlsCanRead.Disabled() || ABaseSize.width() <= 0 || ABaseSize.height() <= 0)
        return;
    FCapturePending = false;
    // Each item is unmarked, so that the items left unmarked after the loop belong to no present
    // child.
    for (const auto &item : FControlsData.FItems)
        item->FControlRead = false;
    const QList<QWidget *> kids = ChildControls();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        QWidget *w = *it;
        TControlDataItem *item = FControlsData.FindOrAdd(w);
        item->FControl = w;
        item->SetBaseRect(w->geometry());
        item->FControlRead = true;
    }
    auto &items = FControlsData.FItems;
    // Items whose control is no longer a child are dropped here.
    items.erase(std::remove_if(items.begin(), items.end(), [](const auto &item) { return !item->FControlRead; }),
                items.end());
    FControlsData.Sort();
    FBaseWidth = ABaseSize.width();
    FBaseHeight = ABaseSize.height();
    // Base and laid size become equal, so the next resize scales from this size.
    FLaidSize = ABaseSize;
}

// A child is usually placed after it was created with the panel as parent, so the base is
// taken once the code that adds it has run: from the event loop, or at once when something
// needs the base first (a resize, ChangeControlData).
void TMvPanel::ScheduleCapture()
{
    if (FDestroying || !FActive || FControlsCanRead.Disabled())
        return;
    FCapturePending = true;
    // At most one queued call is outstanding; if a direct capture ran meanwhile, it has cleared
    // FCapturePending and the queued call does nothing.
    if (FCapturePosted)
        return;
    FCapturePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            FCapturePosted = false;
            FlushCapture();
        },
        Qt::QueuedConnection);
}

void TMvPanel::FlushCapture()
{
    if (FCapturePending)
        ReadControlsData();
}

void TMvPanel::childEvent(QChildEvent *AEvent)
{
    QWidget::childEvent(AEvent);
    if ((AEvent->added() || AEvent->removed()) && AEvent->child()->isWidgetType())
        ScheduleCapture();
}

void TMvPanel::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    const QSize newSize = AEvent->size();
    // The last laid size is used rather than Qt's oldSize, since a resize while relayout was
    // locked only recorded its size.
    const QSize oldSize = FLaidSize.isValid() ? FLaidSize : AEvent->oldSize();
    if (FDestroying || FControlsCanChange.Disabled() || newSize == oldSize) {
        FLaidSize = newSize;
        return;
    }
    // A base is needed when a capture is pending, when there is no item, or when an item has lost
    // its control; it is taken at the old size, which is the size the children's current geometry
    // belongs to.
    bool needBase = FCapturePending || FControlsData.Count() == 0;
    for (const auto &item : FControlsData.FItems)
        needBase = needBase || !item->FControl;
    if (needBase)
        Capture(oldSize.isValid() ? oldSize : newSize);
    FLaidSize = newSize;
    if (IsActive())
        RelayControls(newSize);
}

bool TMvPanel::ControlIsAutoSize(QWidget *AControl)
{
    bool autoSize = false;
    const QVariant own = AControl->property("autoSize");
    if (own.isValid())
        autoSize = own.toBool();
    else
        autoSize = qobject_cast<QLabel *>(AControl) || qobject_cast<QLineEdit *>(AControl);
    DoControlIsAutoSize(AControl, autoSize);
    return autoSize;
}

void TMvPanel::DoControlIsAutoSize(QWidget *AControl, bool &AAutoSize)
{
    if (OnControlIsAutoSize)
        OnControlIsAutoSize(this, AControl, AAutoSize);
}

void TMvPanel::RelayControls(const QSize &ASize)
{
    if (FBaseWidth <= 0 || FBaseHeight <= 0)
        return;
    int aLeft = 0, aTop = 0;
    FControlsData.ComputeOffsets(aLeft, aTop);
    // Children with negative positions are shifted right by twice the most negative offset,
    // scaled, and shifted back: x -10, aLeft -10, L 20, kx 1.5 gives R(10 × 1.5) - 20 = -5.
    const int L = 2 * std::abs(aLeft);
    const int T = 2 * std::abs(aTop);
    const double kx = static_cast<double>(ASize.width()) / FBaseWidth;
    const double ky = static_cast<double>(ASize.height()) / FBaseHeight;
    // While the lock is held, Capture and ScheduleCapture return at once, so moving the children
    // does not change the base.
    TMvLockGuard noCapture(FControlsCanRead);
    auto &items = FControlsData.FItems;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        TControlDataItem &item = **it;
        QWidget *c = item.FControl;
        if (!c)
            continue;
        int x = item.FPosX;
        if (item.FMoveHorizontal)
            x = x < 0 ? R((x + L) * kx) - L : R(x * kx);
        int y = item.FPosY;
        if (item.FMoveVertical)
            y = y < 0 ? R((y + T) * ky) - T : R(y * ky);
        const bool autoSize = ControlIsAutoSize(c);

        const int b = R(item.FHeight * ky);
        // ResizeOnHeight stretches the child to the scaled bottom edge; otherwise an auto-sizing
        // child keeps its current height and any other child keeps its base height.
        const int h = item.FResizeOnHeight ? b - y : autoSize ? c->height() : item.FHeight - item.FPosY;
        // avCenter centres the current height between y and the scaled bottom; avBottom puts the
        // child's bottom on it.
        if (item.FAnchorVertical == TAnchorVertical::avCenter)
            y += (b - y - c->height()) / 2;
        else if (item.FAnchorVertical == TAnchorVertical::avBottom)
            y = b - h;

        const int r = R(item.FWidth * kx);
        // With base width 200, panel width 300 (kx 1.5), left 20, right edge 80 and ResizeOnWidth,
        // x becomes 30, r 120 and w 90.
        const int w = item.FResizeOnWidth ? r - x : autoSize ? c->width() : item.FWidth - item.FPosX;
        if (item.FAnchorHorizontal == TAnchorHorizontal::ahCenter)
            x += (r - x - c->width()) / 2;
        else if (item.FAnchorHorizontal == TAnchorHorizontal::ahRight)
            x = r - w;

        c->setGeometry(x, y, w, h);
    }
}

// Only positions change here; sizes, the move flags and negative offsets are not applied, so
// children that resized for a new font keep their size.
void TMvPanel::RepositionControls(const QSize &ASize)
{
    if (FBaseWidth <= 0 || FBaseHeight <= 0)
        return;
    const double kx = static_cast<double>(ASize.width()) / FBaseWidth;
    const double ky = static_cast<double>(ASize.height()) / FBaseHeight;
    TMvLockGuard noCapture(FControlsCanRead);
    for (const auto &item : FControlsData.FItems) {
        QWidget *c = item->FControl;
        if (!c)
            continue;
        int x = R(item->FPosX * kx);
        int y = R(item->FPosY * ky);
        const int b = R(item->FHeight * ky);
        const int r = R(item->FWidth * kx);
        if (item->FAnchorVertical == TAnchorVertical::avCenter)
            y += (b - y - c->height()) / 2;
        else if (item->FAnchorVertical == TAnchorVertical::avBottom)
            y = b - c->height();
        if (item->FAnchorHorizontal == TAnchorHorizontal::ahCenter)
            x += (r - x - c->width()) / 2;
        else if (item->FAnchorHorizontal == TAnchorHorizontal::ahRight)
            x = r - c->width();
        c->move(x, y);
    }
}

void TMvPanel::changeEvent(QEvent *AEvent)
{
    QWidget::changeEvent(AEvent);
    if (AEvent->type() != QEvent::FontChange || FDestroying)
        return;
    // Qt has passed the font down already; children that size themselves by it keep their new
    // size and are put back in place, and the layout as it now stands becomes the base.
    FlushCapture();
    {
        // While held, resizeEvent only records the size and lays nothing out.
        TMvLockGuard noRelayout(FControlsCanChange);
        RepositionControls(LayoutSize());
    }
    // The layout as it now stands becomes the new base.
    ReadControlsData();
}

void TMvPanel::ChangeControlData(QWidget *AControl)
{
    // A pending capture runs first, so that a newly added child already has its item.
    FlushCapture();
    TControlDataItem *item = FControlsData.Find(AControl->objectName());
    if (!item)
        throw ERangeError(QString::fromUtf8(SControlNotFound), {AControl->objectName()});
    // Only the base rectangle changes; the base size stays, so a later relayout scales this
    // rectangle from it.
    item->SetBaseRect(AControl->geometry());
}

void TMvPanel::MoveControlFrom(QWidget *AControl, TMvPanel *AFrom)
{
    if (FDestroying || !AControl)
        return;
    TMvPanel *from = AFrom ? AFrom : qobject_cast<TMvPanel *>(AControl->parentWidget());
    if (!from)
        return;
    from->FlushCapture();
    // The settings are looked up by widget first and by name second, and copied before the control
    // leaves its old panel.
    const TControlDataItem *source = from->ControlsData().Find(AControl);
    if (!source)
        source = from->ControlsData().Find(AControl->objectName());
    TControlDataItem *target = FControlsData.FindOrAdd(AControl);
    if (source)
        target->Assign(*source);
    {
        // The lock keeps the child event of setParent from scheduling a capture; the capture after
        // the block takes the moved control in at once.
        TMvLockGuard noCapture(FControlsCanRead);
        const bool hidden = AControl->isHidden();
        AControl->setParent(this);
        // setParent hides the widget, so it is shown again unless it was hidden before.
        if (!hidden)
            AControl->show();
    }
    ReadControlsData();
}

void TMvPanel::SetFontTag(const QFont &AFont, int ATag)
{
    FlushCapture();
    for (const auto &item : FControlsData.FItems)
        if (item->FTag == ATag && item->FControl)
            item->FControl->setFont(AFont);
}

void TMvPanel::SetFocus()
{
    QWidget::setFocus();
    // The focus goes to the first descendant in the focus chain that is enabled, visible and
    // accepts Tab focus; when there is none, the panel keeps it.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
