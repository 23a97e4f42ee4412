#pragma once
// The main data module: the configured database location and the colours the grids and
// station panels use. (The calculation date is the distance data module's: TDMWOT.)

#include "uDistanceColors.h"

#include <QString>

class TDMWOT;
class TDysConfig;

class TDMMain {
public:
    // Takes the distance data module's default location, then reads the configured one.
    explicit TDMMain(const TDMWOT &ADMWOT);
    // The same with a given configuration (tests, other machine-wide files).
    TDMMain(const TDMWOT &ADMWOT, const TDysConfig &AConfig);

    void ReadDBParams(const TDysConfig &AConfig);

    // The program's colour scheme.
    const TDistanceColors &Colors() const { return FColors; }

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
    TDistanceColors FColors;
    QString FDBFileName;
    QString FDBServer;
    QString FDBPassword;
};
