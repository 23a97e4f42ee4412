#include "MvHelp.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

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

QString ReadText(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The title a topic gives itself in <title>, entities resolved.
QString TitleOf(const QString &APath)
{
    QTextDocument document;
    document.setHtml(ReadText(APath));
    return document.metaInformation(QTextDocument::DocumentTitle).simplified();
}

// The topic's number, for ordering the topics the index does not name.
int NumberOf(const QString &APath)
{
    return QFileInfo(APath).completeBaseName().toInt();
}

// The topics in the order a reader meets them: the index first, then the topics as the index
// links them, then any topic the index does not name, by number.
QStringList TopicPaths()
{
    QStringList paths{IndexPath};
    static const QRegularExpression link(QStringLiteral("href=\"([0-9]+\\.html)"));
    for (auto it = link.globalMatch(ReadText(IndexPath)); it.hasNext();) {
        const QString path = QStringLiteral(":/help/") + it.next().captured(1);
        if (!paths.contains(path) && QFile::exists(path))
            paths << path;
    }
    QStringList rest;
    for (const QString &name : QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files)) {
        const QString path = QStringLiteral(":/help/") + name;
        if (!paths.contains(path))
            rest << path;
    }
    std::sort(rest.begin(), rest.end(), [](const QString &A, const QString &B) { return NumberOf(A) < NumberOf(B); });
    return paths + rest;
}

// The help window: the titles of all topics on the left, the topic on the right, with back,
// forward and "Spis tematów" above. Choosing a title or following a link to another topic
// opens it on the right and marks its title; links to anything outside the help are not
// followed.
class THelpWindow : public QWidget {
    Q_OBJECT
public:
    THelpWindow() : QWidget(nullptr, Qt::Window)
    {
        setObjectName(QStringLiteral("FHelp"));
        setAttribute(Qt::WA_DeleteOnClose, false);
        setWindowTitle(QStringLiteral("Pomoc - Dystanser"));
        // 900 × 600 where the screen has room for it, on a smaller screen nine tenths of it.
        const QRect area = screen()->availableGeometry();
        resize(std::min(900, area.width() * 9 / 10), std::min(600, area.height() * 9 / 10));

        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *tools = new QToolBar(this);
        layout->addWidget(tools);
        auto *splitter = new QSplitter(Qt::Horizontal, this);
        layout->addWidget(splitter, 1);

        Contents = new QListWidget(splitter);
        Contents->setObjectName(QStringLiteral("HelpContents"));
        Contents->setAccessibleName(QStringLiteral("Spis tematów"));
        for (const QString &path : TopicPaths()) {
            auto *item = new QListWidgetItem(path == IndexPath ? QStringLiteral("Spis tematów") : TitleOf(path), Contents);
            item->setData(Qt::UserRole, path);
            item->setToolTip(item->text());
        }
        Topic = new QTextBrowser(splitter);
        Topic->setObjectName(QStringLiteral("HelpTopic"));
        Topic->setAccessibleName(QStringLiteral("Temat pomocy"));
        Topic->setOpenLinks(false);
        splitter->addWidget(Contents);
        splitter->addWidget(Topic);
        splitter->setStretchFactor(0, 1);
        splitter->setStretchFactor(1, 3);
        splitter->setSizes({220, 680});

        const auto open = [this](const QUrl &AUrl) { OpenLink(AUrl); };
        QObject::connect(Topic, &QTextBrowser::anchorClicked, this, open);
        QObject::connect(Topic, &QTextBrowser::sourceChanged, this, [this] { Shown(); });
        QObject::connect(Topic, &QTextBrowser::historyChanged, this, [this] { Shown(); });
        QObject::connect(Contents, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *AItem) {
            if (AItem)
                ShowPath(AItem->data(Qt::UserRole).toString());
        });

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
        if (Topic->source().path() != APath.mid(1))
            Topic->setSource(QUrl(QStringLiteral("qrc") + APath));
        Shown();
    }

    // After every change of the topic shown (also back and forward): the title and the mark
    // in the contents follow it.
    void Shown()
    {
        setWindowTitle(QStringLiteral("Pomoc - Dystanser - ") + Topic->documentTitle());
        const QString path = u':' + Topic->source().path();
        const QSignalBlocker quiet(Contents);
        for (int row = 0; row < Contents->count(); ++row)
            if (Contents->item(row)->data(Qt::UserRole).toString() == path) {
                Contents->setCurrentRow(row);
                return;
            }
        Contents->setCurrentRow(-1);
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
    }

    QListWidget *Contents = nullptr;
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

#include "MvHelp.moc"
