// The about window: the version block's texts and the program file's time.

#include "AppTestSupport.h"
#include "setup/DysVersion.h"
#include "uAbout.h"
#include "uVersionInfo.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixture that writes a small file named dystanser into a temporary directory and sets its
// modification time. This gives each test a program file whose date label has a known value, and
// the file disappears with FDir when the test ends.
class AboutTest : public TAppWindowTest {
protected:
    void SetUp() override
    {
        TAppWindowTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath("dystanser");
        QFile file(FFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The content only has to exist: the window reads the file's time, and these tests compare
        // nothing about its bytes.
        file.write("program");
        file.close();
        // 14:05:09 on 3 March 2021, local time (set on a handle that writes nothing more).
        ASSERT_TRUE(file.open(QIODevice::Append));
        // QFileDevice::setFileTime works on an open file, so the file is opened again here after
        // the write above. The handle closes when SetUp returns.
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2021, 3, 3), QTime(14, 5, 9)), QFileDevice::FileModificationTime));
    }

    QTemporaryDir FDir;
    QString FFile;
};

TEST_F(AboutTest, WithoutAuthorsTheLineEndsAfterItsLabelAndTheDateIsTheFilesTime)
{
    // The block has no "Authors" key, so the authors line keeps only its label and trailing space.
    TFAbout about(nullptr,
                  TVersionInfo({{"FileDescription", "Dystanser"}, {"FileVersion", "1.2.3.4"}}), FFile);
    about.show();
    EXPECT_EQ(about.LProgTitle->text(), QStringLiteral("Dystanser"));
    EXPECT_EQ(about.LVersion->text(), QStringLiteral("Wersja: 1.2.3.4"));
    // LDbVersion is the label that carries the authors line in this window.
    EXPECT_EQ(about.LDbVersion->text(), QStringLiteral("Autorzy: "));
    // The modification time set in SetUp, formatted year-month-day and hours-minutes-seconds, e.g.
    // 3 March 2021 14:05:09 becomes 2021-03-03 14:05:09.
    EXPECT_EQ(about.LExecDate->text(), QStringLiteral("Data: 2021-03-03 14:05:09"));
    // Errors is gathered by TAppWindowTest; an empty list means showing the window reported
    // nothing.
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(AboutTest, TheProgramsOwnBlockNamesTitleVersionAndAuthors)
{
    // The version block built into the program itself, rather than one assembled from a key list
    // as in the other tests.
    const TVersionInfo &info = TVersionInfo::Program();
    EXPECT_EQ(info.FileDescription(), QStringLiteral("Dystanser"));
    // The version the window shows (title, about window) is the one "--version" prints.
    EXPECT_EQ(info.FileVersion(), DysVersion::Number());
    EXPECT_TRUE(info.HasKey("Authors"));
    TFAbout about(nullptr, info, FFile);
    about.show();
    // The label and the block's Authors value are joined with nothing in between.
    EXPECT_EQ(about.LDbVersion->text(), QStringLiteral("Autorzy: ") + info.Authors());
    EXPECT_EQ(about.width(), 396);
    EXPECT_FALSE(about.ILogo->pixmap().isNull());
    EXPECT_FALSE(about.windowIcon().isNull());
}

TEST_F(AboutTest, TheLabelsAreFilledAgainOnEveryShowing)
{
    // Showing, hiding and showing the same window proves the date label is not filled once in the
    // constructor.
    TFAbout about(nullptr, TVersionInfo({{"FileDescription", "Dystanser"}}), FFile);
    about.show();
    about.hide();
    QFile file(FFile);
    file.open(QIODevice::Append);
    // The file time moves to 2 January 2022 08:00:00 while the window is hidden. The next show
    // must read this new time.
    file.setFileTime(QDateTime(QDate(2022, 1, 2), QTime(8, 0, 0)), QFileDevice::FileModificationTime);
    file.close();
    about.show();
    EXPECT_EQ(about.LExecDate->text(), QStringLiteral("Data: 2022-01-02 08:00:00"));
}

TEST_F(AboutTest, AProgramFileThatCannotBeReadIsReported)
{
    // A path inside FDir that nothing creates.
    TFAbout about(nullptr, TVersionInfo::Program(), FDir.filePath("missing"));
    about.show();
    // Exactly one error, and it names the path, so the user can tell which file could not be read.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(FDir.filePath("missing")));
}

TEST_F(AboutTest, OkCloses)
{
    TFAbout about(nullptr, TVersionInfo::Program(), FFile);
    about.show();
    // A real mouse click on bOK; the dialog's result then reports acceptance.
    QTest::mouseClick(about.bOK, Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

} // namespace
