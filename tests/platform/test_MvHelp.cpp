// The help window: topics come from the resources, a context without a topic shows the
// index, links between topics open in the same window, links out of the help are not
// followed, and the hook observes requests without showing anything.
#include "MvHelp.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QString Shown()
{
    return MvHelpBrowser()->source().path();
}

QStringList LinksOf(const QString &APath)
{
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    QStringList links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        links << it.next().captured(1);
    return links;
}

TEST(MvHelp, TopicsAreCompiledIntoTheResources)
{
    for (int context : {100, 202})
        EXPECT_EQ(MvHelpTopicPath(context), QStringLiteral(":/help/%1.html").arg(context)) << context;
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/index.html")));
    EXPECT_TRUE(MvHelpTopicPath(98765).isEmpty());
    // The topics of this program's windows link only to topics that exist.
    for (const QString &topic : {QStringLiteral(":/help/100.html"), QStringLiteral(":/help/202.html"),
                                 QStringLiteral(":/help/6.html"),
                                 QStringLiteral(":/help/7.html"), QStringLiteral(":/help/8.html"),
                                 QStringLiteral(":/help/208.html")}) {
        const QStringList links = LinksOf(topic);
        EXPECT_FALSE(links.isEmpty()) << topic.toStdString();
        for (const QString &link : links)
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + link)) << link.toStdString();
    }
}

// The named help contexts and the topics are the same set: no name without its page, and no
// page the program cannot ask for by name.
TEST(MvHelp, EveryNamedContextHasATopicAndEveryTopicAName)
{
    const THelpContext named[] = {hcAbout,
                                  hcDateAndEdition,
                                  hcPrintAndExport,
                                  hcOpenAndImport,
                                  hcNamesWithoutPolishLetters,
                                  hcMainWindow,
                                  hcStationsPage,
                                  hcMinimalDistancePage,
                                  hcRealDistancePage,
                                  hcRelation,
                                  hcStationSelection,
                                  hcMinimalDistanceComputation,
                                  hcResult,
                                  hcRoute,
                                  hcBatch, hcDistanceTable, hcEditionComparison, hcHistory};
    QStringList namedPaths;
    for (THelpContext context : named) {
        EXPECT_FALSE(MvHelpTopicPath(context).isEmpty()) << int(context);
        namedPaths << QStringLiteral("%1.html").arg(int(context));
    }
    EXPECT_TRUE(MvHelpTopicPath(hcNone).isEmpty());
    QStringList topics = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
    topics.removeAll(QStringLiteral("index.html"));
    topics.sort();
    namedPaths.sort();
    EXPECT_EQ(topics, namedPaths);
}

TEST(MvHelp, ShowsTheTopicOfAContextAndFollowsLinks)
{
    MvShowHelp(100);
    QWidget *window = MvHelpBrowser()->window();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Shown(), QStringLiteral("/help/100.html"));
    EXPECT_TRUE(MvHelpBrowser()->toPlainText().contains(QStringLiteral("Stacje WOT")));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Pomoc")));
    // The offscreen screen is 800 × 600: the window fits it rather than its usual 900 × 600.
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();

    emit MvHelpBrowser()->anchorClicked(QUrl(QStringLiteral("202.html")));
    EXPECT_EQ(Shown(), QStringLiteral("/help/202.html"));
    EXPECT_TRUE(MvHelpBrowser()->toPlainText().contains(QStringLiteral("Liczba dostępnych stacji")));
    // A link out of the help, or to a topic that does not exist, leaves the topic shown.
    emit MvHelpBrowser()->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    emit MvHelpBrowser()->anchorClicked(QUrl(QStringLiteral("98765.html")));
    EXPECT_EQ(Shown(), QStringLiteral("/help/202.html"));
    MvHelpBrowser()->backward();
    EXPECT_EQ(Shown(), QStringLiteral("/help/100.html"));

    MvShowHelp(98765); // no such topic: the index
    EXPECT_EQ(Shown(), QStringLiteral("/help/index.html"));
    MvShowHelp(202);
    MvShowHelpIndex();
    EXPECT_EQ(Shown(), QStringLiteral("/help/index.html"));
    window->close();
}

QListWidget *Contents()
{
    return MvHelpBrowser()->window()->findChild<QListWidget *>(QStringLiteral("HelpContents"));
}

// The contents pane lists every topic by the title it gives itself, each once; choosing a
// title shows its topic, and a topic reached by a link or by F1 is marked in the list.
TEST(MvHelp, TheContentsListTheTitleOfEveryTopic)
{
    MvShowHelp(100);
    QListWidget *contents = Contents();
    ASSERT_NE(contents, nullptr);
    QStringList listed;
    for (int row = 0; row < contents->count(); ++row)
        listed << contents->item(row)->text();
    const QStringList topics = QDir(QStringLiteral(":/help")).entryList({QStringLiteral("*.html")}, QDir::Files);
    EXPECT_EQ(listed.size(), topics.size());
    for (const QString &name : topics) {
        if (name == QStringLiteral("index.html"))
            continue;
        QFile file(QStringLiteral(":/help/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QTextDocument topic;
        topic.setHtml(QString::fromUtf8(file.readAll()));
        const QString title = topic.metaInformation(QTextDocument::DocumentTitle).simplified();
        EXPECT_FALSE(title.isEmpty()) << name.toStdString();
        EXPECT_EQ(listed.count(title), 1) << title.toStdString();
    }
    // The index comes first, as "Spis tematów".
    EXPECT_EQ(listed.value(0), QStringLiteral("Spis tematów"));

    EXPECT_EQ(contents->currentItem()->text(), MvHelpBrowser()->documentTitle());
    const int wanted = listed.indexOf(QStringLiteral("Wynik"));
    ASSERT_GE(wanted, 0);
    const QRect cell = contents->visualItemRect(contents->item(wanted));
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Shown(), QStringLiteral("/help/204.html"));
    emit MvHelpBrowser()->anchorClicked(QUrl(QStringLiteral("205.html")));
    EXPECT_EQ(contents->currentItem()->text(), QStringLiteral("Droga przewozu"));
    MvHelpBrowser()->backward();
    EXPECT_EQ(contents->currentItem()->text(), QStringLiteral("Wynik"));
    MvHelpBrowser()->window()->close();
}

// F1 in a modal window: every window but the modal one is blocked, so the help comes up on
// top of it, where the user can scroll, follow links and close it. Opened again from no
// modal window it is an ordinary window.
TEST(MvHelp, HelpFromAModalWindowIsNotBlockedByIt)
{
    QDialog dialog;
    QWidget *modalOnTop = nullptr;
    bool helpVisible = false;
    QTimer::singleShot(0, &dialog, [&] {
        MvShowHelp(202);
        modalOnTop = QApplication::activeModalWidget();
        helpVisible = MvHelpBrowser()->window()->isVisible();
        MvHelpBrowser()->window()->close();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(helpVisible);
    EXPECT_EQ(modalOnTop, MvHelpBrowser()->window());

    MvShowHelp(100);
    EXPECT_EQ(MvHelpBrowser()->window()->windowModality(), Qt::NonModal);
    MvHelpBrowser()->window()->close();
}

TEST(MvHelp, TheHookReceivesRequestsInsteadOfTheWindow)
{
    QList<int> requests;
    SetHelpHook([&](int AContext) { requests << AContext; });
    MvShowHelp(202);
    MvShowHelpIndex();
    SetHelpHook({});
    EXPECT_EQ(requests, QList<int>({202, 0}));
}

} // namespace
