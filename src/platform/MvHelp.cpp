#include "MvHelp.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

// Outside every namespace: the resource's initialiser is a global function.
static void InitHelpResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)done;
}

namespace {

std::function<void(int)> &Hook()
{
    static std::function<void(int)> hook;
    return hook;
}

const QString IndexPath = QStringLiteral(":/help/index.html");

// The help window: the index of topics on the left, the topic on the right, with back,
// forward and "Spis tematów" above. Links to other topics open on the right; links to
// anything outside the help are not followed.
class THelpWindow : public QWidget {
public:
    THelpWindow() : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("FHelp"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        setWindowTitle(QStringLiteral("Pomoc - Dystanser"));
        resize(900, 600);

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *tools = new QToolBar(this);
        layout->addWidget(tools);
        auto *splitter = new QSplitter(Qt::Horizontal, this);
        layout->addWidget(splitter, 1);

        Index = new QTextBrowser(splitter);
        Index->setObjectName(QStringLiteral("HelpIndex"));
        Index->setAccessibleName(QStringLiteral("Spis tematów"));
        Index->setOpenLinks(false);
        Index->setSource(QUrl(QStringLiteral("qrc") + IndexPath));
        Topic = new QTextBrowser(splitter);
        Topic->setObjectName(QStringLiteral("HelpTopic"));
        Topic->setAccessibleName(QStringLiteral("Temat pomocy"));
        Topic->setOpenLinks(false);
        splitter->addWidget(Index);
        splitter->addWidget(Topic);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 3);
        splitter->setSizes({220, 680});

        const auto open = [this](const QUrl &AUrl) { OpenLink(AUrl); };
        QObject::connect(Index, &QTextBrowser::anchorClicked, this, open);
        QObject::connect(Topic, &QTextBrowser::anchorClicked, this, open);

        QAction *back = tools->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Wstecz"));
        back->setShortcut(QKeySequence::Back);
        QObject::connect(back, &QAction::triggered, Topic, &QTextBrowser::backward);
        QObject::connect(Topic, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        QAction *forward = tools->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Dalej"));
        forward->setShortcut(QKeySequence::Forward);
        QObject::connect(forward, &QAction::triggered, Topic, &QTextBrowser::forward);
        QObject::connect(Topic, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
        QAction *contents =
            tools->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Spis tematów"));
        QObject::connect(contents, &QAction::triggered, this, [this] { ShowPath(IndexPath); });
        back->setEnabled(false);
        forward->setEnabled(false);
        tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        auto *close = new QAction(this);
        close->setShortcut(QKeySequence(Qt::Key_Escape));
        QObject::connect(close, &QAction::triggered, this, &QWidget::close);
        addAction(close);
    }

    void ShowPath(const QString &APath)
    {
        Topic->setSource(QUrl(QStringLiteral("qrc") + APath));
        setWindowTitle(QStringLiteral("Pomoc - Dystanser - ") + Topic->documentTitle());
    }

    void OpenLink(const QUrl &AUrl)
    {
        // Topics link each other by file name; the resolved link stays inside the help.
        const QUrl resolved = Topic->source().isEmpty() ? QUrl(QStringLiteral("qrc") + IndexPath).resolved(AUrl)
                                                        : Topic->source().resolved(AUrl);
        if (resolved.scheme() != QStringLiteral("qrc") || !resolved.path().startsWith(QStringLiteral("/help/")))
            return;
        if (!QFile::exists(u':' + resolved.path()))
            return;
        Topic->setSource(resolved);
        setWindowTitle(QStringLiteral("Pomoc - Dystanser - ") + Topic->documentTitle());
    }

    QTextBrowser *Index = nullptr;
    QTextBrowser *Topic = nullptr;
};

THelpWindow *Window()
{
    InitHelpResources();
    static QPointer<THelpWindow> window;
    if (!window)
        window = new THelpWindow;
    return window;
}

void Present(const QString &APath)
{
    THelpWindow *window = Window();
    window->ShowPath(APath);
    // Under a modal window every other window is blocked: the help opened from one is modal
    // itself (on top of it, so it can be scrolled, followed and closed); opened from the
    // main window it is an ordinary window again.
    QWidget *modal = QApplication::activeModalWidget();
    const Qt::WindowModality wanted = modal && modal != window ? Qt::ApplicationModal : Qt::NonModal;
    if (window->windowModality() != wanted && !(modal == window)) {
        window->hide(); // the modality of a shown window cannot change
        window->setWindowModality(wanted);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

QString MvHelpTopicPath(int AContext)
{
    InitHelpResources();
    const QString path = QStringLiteral(":/help/%1.html").arg(AContext);
    return QFile::exists(path) ? path : QString();
}

void MvShowHelp(int AContext)
{
    if (Hook()) {
        Hook()(AContext);
        return;
    }
    const QString path = MvHelpTopicPath(AContext);
    Present(path.isEmpty() ? IndexPath : path);
}

void MvShowHelpIndex()
{
    if (Hook()) {
        Hook()(0);
        return;
    }
    Present(IndexPath);
}

QTextBrowser *MvHelpBrowser()
{
    return Window()->Topic;
}

void SetHelpHook(std::function<void(int AContext)> AHook)
{
    Hook() = std::move(AHook);
}
