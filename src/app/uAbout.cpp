/*
 * Builds the about dialog: the constructor creates the logo, four text labels and the OK button
 * and lays them out at a fixed width, while the texts come later. Each show event calls FormShow,
 * which fills the labels from the version block and the program file's last-write time and then
 * fixes the height to what the layout needs. The program file defaults to the running executable
 * when none is given.
 */
#include "uAbout.h"

#include "MvApplication.h"
#include "uHelpContext.h"
#include "uLogo.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

TFAbout::TFAbout(QWidget *AParent, TVersionInfo AVersion, QString AProgramFile)
    : QDialog(AParent), FVersion(std::move(AVersion)),
      FProgramFile(AProgramFile.isEmpty() ? QApplication::applicationFilePath() : std::move(AProgramFile))
{
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral("O programie..."));
    // A fixed-size dialog that stays above other windows and has only a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(DysLogoIcon());
    SetHelpContext(this, hcAbout);

    ILogo = new QLabel(this);
    ILogo->setObjectName(QStringLiteral("ILogo"));
    ILogo->setFixedSize(64, 64);
    ILogo->setPixmap(DysLogoPixmap(64));
    ILogo->setAccessibleName(QStringLiteral("Logo programu Dystanser"));

    LProgTitle = new QLabel(this);
    LProgTitle->setObjectName(QStringLiteral("LProgTitle"));
    QFont titleFont = QApplication::font();
    titleFont.setPixelSize(19);
    titleFont.setBold(true);
    titleFont.setItalic(true);
    LProgTitle->setFont(titleFont);
    QPalette titlePalette = LProgTitle->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LProgTitle->setPalette(titlePalette);

    LVersion = new QLabel(this);
    LVersion->setObjectName(QStringLiteral("LVersion"));
    LDbVersion = new QLabel(this);
    LDbVersion->setObjectName(QStringLiteral("LDbVersion"));
    LExecDate = new QLabel(this);
    LExecDate->setObjectName(QStringLiteral("LExecDate"));
    // Mouse-selectable, so the version, authors and date can be copied out of the window.
    for (QLabel *label : {LProgTitle, LVersion, LDbVersion, LExecDate})
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);

    bOK = new QPushButton(QStringLiteral("&OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setAccessibleName(QStringLiteral("OK"));
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);

    // The logo at the top left, the labels in one column beside it, OK centred below.
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 10);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    // The logo spans the four label rows in column 0; row 4 stays empty as a gap of at least 6
    // pixels before the button.
    grid->addWidget(ILogo, 0, 0, 4, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(LProgTitle, 0, 1);
    grid->addWidget(LVersion, 1, 1);
    grid->addWidget(LDbVersion, 2, 1);
    grid->addWidget(LExecDate, 3, 1);
    grid->setRowMinimumHeight(4, 6);
    grid->addWidget(bOK, 5, 0, 1, 2, Qt::AlignHCenter);
    // Only the label column stretches, so the logo column keeps the logo's 64 pixels.
    grid->setColumnStretch(1, 1);
    setFixedWidth(396);
}

void TFAbout::FormShow()
{
    LProgTitle->setText(FVersion.FileDescription());
    LVersion->setText(QStringLiteral("Wersja: ") + FVersion.FileVersion());
    LDbVersion->setText(QStringLiteral("Autorzy: ") + FVersion.Authors());

    const QFileInfo file(FProgramFile);
    // A missing file gives an invalid time, and so does one whose time cannot be read; either
    // stops FormShow before the date label changes.
    const QDateTime written = file.exists() ? file.lastModified().toLocalTime() : QDateTime();
    if (!written.isValid())
        throw Exception(QStringLiteral("Nie można odczytać informacji o pliku programu: %1").arg(FProgramFile));
    LExecDate->setText(QStringLiteral("Data: ") + written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Just tall enough for the labels and the button.
    setFixedHeight(layout()->heightForWidth(396) > 0 ? layout()->heightForWidth(396) : sizeHint().height());
}

void TFAbout::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    // FormShow runs after the base class has handled the event, inside TMvApplication::Guarded, on
    // every show and not only the first.
    TMvApplication::Guarded([this] {
        FormShow();
        return true;
    });
}
