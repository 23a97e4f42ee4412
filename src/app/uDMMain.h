#pragma once
// The main data module: the configured database location and the colours the grids and
// station panels use. (The calculation date is the distance data module's: TDMWOT.)

#include <QColor>
#include <QString>

class TDMWOT;
class TDysConfig;
class TFrSelectGrid;

class TDMMain {
public:
    // Takes the distance data module's default location, then reads the configured one.
    explicit TDMMain(const TDMWOT &ADMWOT);
    // The same with a given configuration (tests, other machine-wide files).
    TDMMain(const TDMWOT &ADMWOT, const TDysConfig &AConfig);

    void ReadDBParams(const TDysConfig &AConfig);

    const QColor &ColorGridBack() const { return FColorGridBack; }
    const QColor &ColorGridFont() const { return FColorGridFont; }
    const QColor &ColorGridHighBack() const { return FColorGridHighBack; }
    const QColor &ColorGridHighFont() const { return FColorGridHighFont; }
    const QColor &ColorStacja1Back() const { return FColorStacja1Back; }
    const QColor &ColorStacja1Font() const { return FColorStacja1Font; }
    const QColor &ColorStacja1HighFont() const { return FColorStacja1HighFont; }
    const QColor &ColorStacja2Back() const { return FColorStacja2Back; }
    const QColor &ColorStacja2Font() const { return FColorStacja2Font; }
    const QColor &ColorStacja2HighFont() const { return FColorStacja2HighFont; }
    const QColor &ColorStacjaBrakCzynnFont() const { return FColorStacjaBrakCzynnFont; }
    void SetColorStacjaBrakCzynnFont(const QColor &AColor) { FColorStacjaBrakCzynnFont = AColor; }

    // Gives a grid frame its normal and highlight colours from the four grid colours.
    void SetFrGridColors(TFrSelectGrid *AFrame) const;

    const QString &DBFileName() const { return FDBFileName; }
    const QString &DBServer() const { return FDBServer; }
    const QString &DBPassword() const { return FDBPassword; }
    // Another list: a local file (AServer empty) or a file on a server.
    void SetDBLocation(const QString &AServer, const QString &AFileName)
    {
        FDBServer = AServer;
        FDBFileName = AFileName;
    }

private:
    QColor FColorGridBack{255, 255, 255};
    QColor FColorGridFont{0, 0, 0};
    QColor FColorGridHighBack{10, 36, 106};
    QColor FColorGridHighFont{255, 255, 255};
    QColor FColorStacja1Back{235, 255, 245};
    QColor FColorStacja1Font{0, 80, 0};
    QColor FColorStacja1HighFont{0, 255, 0};
    QColor FColorStacja2Back{255, 255, 215};
    QColor FColorStacja2Font{100, 0, 0};
    QColor FColorStacja2HighFont{255, 255, 0};
    QColor FColorStacjaBrakCzynnFont{255, 0, 0};
    QString FDBFileName;
    QString FDBServer;
    QString FDBPassword;
};
