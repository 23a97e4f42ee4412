/*
 * A modal picker for one station: the station grid frame fills the window above a status bar that
 * shows how many rows the grid holds, and the frame's Select, Close and Help actions and a double
 * click end the dialog or show its help. The window is first sized from the column widths and a
 * sample long name, then on a non-spontaneous show widened to the widest name the grid actually
 * holds. While shown it filters every key of its own widgets so that an Esc release can reject it,
 * and the caller's busy cursor stays suspended until hide or destruction.
 */
#include "uFStacjeWybor.h"

#include "BusyCursor.h"
#include "MvHelp.h"
#include "uFrStacjeGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStatusBar>
#include <QFontMetrics>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The station grid's "Nazwa" column.
constexpr int NameColumn = 2;
} // namespace

TFStacjaWybor::TFStacjaWybor(QWidget *AParent)
    : QDialog(AParent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FStacjaWybor"));
    setWindowTitle(QStringLiteral("Wybór stacji"));
    setSizeGripEnabled(false);
    setBackgroundRole(QPalette::Button);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    FrStacjeGrid = new TFrStacjeGrid(this);
    FrStacjeGrid->setObjectName(QStringLiteral("FrStacjeGrid"));
    layout->addWidget(FrStacjeGrid, 1);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(19);
    StatusBar->setSizeGripEnabled(true);
    layout->addWidget(StatusBar);
    // As wide as the columns need in the screen's font (the designed 651 at least), so none
    // hides behind a sideways scroll bar; the name column gets room for a long name until
    // the window, shown, knows the names of its list.
    resize(std::max(651, WidthForName(QStringLiteral("ALEKSANDRÓW KUJAWSKI"))), 410);

    connect(FrStacjeGrid, &TFrSelectGrid::rowsChanged, this, [this] { UpdateStatusText(); });
    FrStacjeGrid->ASelect->SetOnExecute([this](TObject *) { accept(); });
    FrStacjeGrid->AClose->SetOnExecute([this](TObject *) { reject(); });
    FrStacjeGrid->AHelp->SetOnExecute([](TObject *) { MvShowHelp(HelpContext); });
    connect(FrStacjeGrid->SG, &TMvGridView::rowDoubleClicked, this, [this] { FrStacjeGrid->ASelect->Execute(); });

    // F1 anywhere in the window shows the window's topic (the frame has no topic of its own).
    auto *help = new QAction(this);
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::WindowShortcut);
    connect(help, &QAction::triggered, this, [] { MvShowHelp(HelpContext); });
    addAction(help);
}

TFStacjaWybor::~TFStacjaWybor()
{
    // Keeps the suspend and resume calls paired when the window is destroyed while still shown.
    if (FBusySuspended)
        ResumeBusyCursor();
    if (qApp)
        qApp->removeEventFilter(this);
}

int TFStacjaWybor::SelectedId() const
{
    return FrStacjeGrid->SelectedId();
}

void TFStacjaWybor::SetSelectedId(int AValue)
{
    FrStacjeGrid->SetSelectedId(AValue);
    // Centring while hidden happens before the grid has its real height, so showEvent centres this
    // station again.
    if (!isVisible())
        FCentreOnShow = AValue;
}

void TFStacjaWybor::SetPosition(const QPoint &APoint)
{
    // Example: APoint (700, 500), frame 651 x 410, available area 1280 x 1024 at the origin: 700 +
    // 651 = 1351 > 1280, so x = 1280 - 651 - 10 = 619; 500 + 410 = 910 fits, so y stays 500.
    int x = APoint.x() < 0 ? 10 : APoint.x();
    int y = APoint.y();
    QScreen *screen = QGuiApplication::screenAt(APoint);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect();
    // The full screen geometry stands in when the available area comes back empty.
    if (area.isEmpty() && screen)
        area = screen->geometry();
    const QSize size = frameGeometry().size();
    if (!area.isEmpty()) {
        const int right = area.x() + area.width();
        const int bottom = area.y() + area.height();
        if (x + size.width() > right)
            x = right - size.width() - 10;
        if (y + size.height() > bottom)
            y = bottom - size.height() - 10;
    }
    move(x, y);
}

int TFStacjaWybor::WidthForName(const QString &AName) const
{
    const TMvGridView *grid = FrStacjeGrid->SG;
    QFont bold = grid->font();
    bold.setBold(true);
    // The name is measured in the grid's font made bold, plus 12 pixels; every other column adds
    // its current width.
    int needed = QFontMetrics(bold).horizontalAdvance(AName) + 12;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (c != NameColumn)
            needed += grid->columnWidth(c);
    // Room for the vertical scroll bar, both frame edges and 4 pixels more.
    return needed + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth() + 4;
}

void TFStacjaWybor::FitLongestName()
{
    // Every name of the list whole: the widest one decides, as far as the screen allows.
    const TMvGridView *grid = FrStacjeGrid->SG;
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    QString longest;
    int widest = 0;
    // Reads the name cell of every row the grid shows, so the cost grows with the number of rows.
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QString name = grid->CellText(NameColumn, r);
        const int width = metrics.horizontalAdvance(name);
        if (width > widest) {
            widest = width;
            longest = name;
        }
    }
    // Never narrows the window; the width is capped 20 pixels short of the screen's available
    // width, and SetPosition moves a widened window back inside the screen.
    int width = std::max(this->width(), WidthForName(longest));
    if (const QScreen *screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() - 20);
    if (width != this->width()) {
        resize(width, height());
        SetPosition(pos());
    }
}

void TFStacjaWybor::UpdateStatusText()
{
    const int count = FrStacjeGrid->RowCount();
    StatusBar->showMessage(QStringLiteral("Liczba dostępnych stacji: %1").arg(QLocale().toString(count)));
}

void TFStacjaWybor::showEvent(QShowEvent *AEvent)
{
    // A spontaneous show, such as one sent by the window system, keeps the current width.
    if (!AEvent->spontaneous())
        FitLongestName();
    QDialog::showEvent(AEvent);
    // Cleared so that an Enter or Esc pressed before the window appeared cannot close it on
    // release.
    FActiveKeys = false;
    // The window sees every key of its controls first.
    qApp->installEventFilter(this);
    // The flag makes the suspend happen once per show.
    if (!FBusySuspended) {
        SuspendBusyCursor();
        FBusySuspended = true;
    }
    if (FrStacjeGrid->SG->isEnabled())
        FrStacjeGrid->SG->setFocus(Qt::ActiveWindowFocusReason);
    // The station preselected before the window had its size is centred now that the grid
    // knows how many rows it shows.
    if (FCentreOnShow != 0 && FCentreOnShow == SelectedId())
        FrStacjeGrid->SetSelectedId(FCentreOnShow);
    FCentreOnShow = 0;
}

void TFStacjaWybor::hideEvent(QHideEvent *AEvent)
{
    qApp->removeEventFilter(this);
    if (FBusySuspended) {
        FBusySuspended = false;
        ResumeBusyCursor();
    }
    QDialog::hideEvent(AEvent);
}

bool TFStacjaWybor::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const QEvent::Type type = AEvent->type();
    // ShortcutOverride is treated as a press, so the flag is also set for a key that a shortcut
    // takes.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto *widget = qobject_cast<QWidget *>(AWatched);
    // Keys of widgets in other windows pass untouched.
    if (!widget || widget->window() != this)
        return false;
    const int key = static_cast<QKeyEvent *>(AEvent)->key();
    if (type == QEvent::KeyRelease) {
        // An auto-repeat release never closes; the real release of an Esc pressed in this window
        // rejects and is consumed.
        if (key == Qt::Key_Escape && !static_cast<QKeyEvent *>(AEvent)->isAutoRepeat() && FActiveKeys) {
            FActiveKeys = false;
            reject();
            return true;
        }
        return false;
    }
    // Any other key pressed clears the flag; presses are never consumed.
    FActiveKeys = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    return false;
}
