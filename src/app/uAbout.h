#pragma once
// "O programie...": the program's logo, title, version, authors and the date and time the
// program file was last written. The texts are filled every time the window is shown.

#include "MvClasses.h"
#include "uVersionInfo.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TFAbout : public QDialog, public TObject {
    Q_OBJECT
public:
    // AVersion: the version block to show; AProgramFile: the file whose last-write time the
    // window shows (the running program's own file when empty).
    explicit TFAbout(QWidget *AParent = nullptr, TVersionInfo AVersion = TVersionInfo::Program(),
                     QString AProgramFile = {});

    // Fills the four labels. Raises Exception when the program file cannot be read.
    void FormShow();

    QLabel *ILogo = nullptr;
    QLabel *LProgTitle = nullptr;
    QLabel *LVersion = nullptr;
    QLabel *LDbVersion = nullptr;
    QLabel *LExecDate = nullptr;
    QPushButton *bOK = nullptr;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    TVersionInfo FVersion;
    QString FProgramFile;
};
