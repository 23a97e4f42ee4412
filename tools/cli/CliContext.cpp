#include "CliContext.h"
#include "CliInput.h"

#include "setup/DysConfig.h"
#include "DysCrashSignals.h"
#include "DysCsv.h"
#include "DysSafeFile.h"
#include "export/XlsxReport.h"
#include "setup/DysVersion.h"
#include "MvPlRes.h"
#include "WOTDbErrors.h"
#include "WOTStationLookup.h"
#include "WOTNameMatch.h"
#include "uDMWOT.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDevice>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <unistd.h>

TCliContext::TCliContext(TCliOptions AOptions)
    : FOptions(std::move(AOptions)), FOut(stdout), FErr(stderr)
{
    if (!FOptions.Output.isEmpty() && !FOptions.Xlsx)
        FOut.setString(&FOutputText);
}

void TCliContext::SaveOutput()
{
    if (FOut.string() != &FOutputText)
        return;
    FOut.flush();
    // A command that wrote nothing (an incomplete route said on the error stream) has no
    // result to put in place of what the file holds.
    if (!FOutputText.isEmpty())
        DysSafeFile::Write(FOptions.Output, FOutputText.toUtf8());
}

TCliContext::~TCliContext() = default;

std::unique_ptr<TDMWOT> TCliContext::MakeLocated() const
{
    auto data = std::make_unique<TDMWOT>();
    // The configured location, exactly as the program finds it; the options override it.
    TDysDBLocation location{data->DBSerwer(), data->DBNazwaPliku(), DysDefaultDBPassword(), QString()};
    TDysConfig(QCoreApplication::applicationDirPath()).ReadDBParams(location);
    if (!FOptions.DBServer.isEmpty())
        location.DBServer = FOptions.DBServer;
    if (!FOptions.DBFileName.isEmpty()) {
        // A local file named on the command line is relative to the working folder, as
        // any file argument is; the engine would take a bare name for an alias.
        location.DBFileName = location.DBServer.trimmed().isEmpty()
                                  ? QFileInfo(FOptions.DBFileName).absoluteFilePath()
                                  : FOptions.DBFileName;
        location.FileSetting.clear();
    }
    DysRequireConfiguredFile(location);
    DysCrashSignals::SetDatabase(location.DBFileName);
    data->SetDBSerwer(location.DBServer);
    data->SetDBNazwaPliku(location.DBFileName);
    data->SetDBPassword(location.DBPassword);
    data->PrepareDatabase();
    return data;
}

TDMWOT &TCliContext::Located()
{
    if (FData)
        return *FData;
    std::unique_ptr<TDMWOT> data = MakeLocated();
    data->OnWarning = [this](const QString &AText) { FErr << AText << Qt::endl; };
    FData = std::move(data);
    return *FData;
}

std::unique_ptr<TDMWOT> TCliContext::NewConnection() const
{
    std::unique_ptr<TDMWOT> data = MakeLocated();
    try {
        data->ConnectWithDatabase();
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, data->DBSerwer(), data->DBNazwaPliku());
    }
    return data;
}

TDMWOT &TCliContext::Connected()
{
    TDMWOT &data = Located();
    try {
        data.ConnectWithDatabase();
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, data.DBSerwer(), data.DBNazwaPliku());
    }
    return data;
}

TDMWOT &TCliContext::Data()
{
    TDMWOT &data = Connected();
    if (FRead)
        return data;
    try {
        data.ReadWOTData(FOptions.Date);
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, data.DBSerwer(), data.DBNazwaPliku());
    }
    FRead = true;
    return data;
}

TDMWOT &TCliContext::ListData()
{
    TDMWOT &data = Data();
    if (FEditionChecked)
        return data;
    CliRequireEdition(data, FOptions.Date);
    FEditionChecked = true;
    return data;
}

void CliRequireEdition(TDMWOT &AData, const QDate &ADate)
{
    const std::unique_ptr<TDbDataSet> editions = AData.ReadWOTList();
    const int colOd = editions->FieldIndex(QStringLiteral("OK_OD"));
    const int colDo = editions->FieldIndex(QStringLiteral("OK_DO"));
    bool inForce = false;
    for (int row = 0; row < editions->RecordCount() && !inForce; ++row)
        inForce = editions->AsDate(row, colOd) <= ADate && ADate <= editions->AsDate(row, colDo);
    if (!inForce)
        throw MvException(QString::fromUtf8(MvPlRes::SNoEditionForDate)
                          .arg(ADate.toString(QStringLiteral("dd-MM-yyyy"))));
}

bool CliUnsafeCharacter(QChar AChar)
{
    const char16_t c = AChar.unicode();
    // The bidirectional embeddings, overrides, isolates and marks change how a terminal shows
    // the text around them.
    const bool bidi = c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E)
                      || (c >= 0x2066 && c <= 0x2069);
    return bidi || AChar.category() == QChar::Other_Control;
}

QString CliPrintable(const QString &AText)
{
    QString text = AText;
    for (QChar &c : text) {
        if (CliUnsafeCharacter(c))
            c = u'?';
    }
    return text;
}

QByteArray CliJson(const QJsonDocument &ADocument, QJsonDocument::JsonFormat AFormat)
{
    // Qt escapes only U+0000-U+001F. Outside strings JSON holds no such character, so every
    // one found in the text is inside a string, where \uXXXX stands for it.
    const QString text = QString::fromUtf8(ADocument.toJson(AFormat));
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (CliUnsafeCharacter(c) && c.unicode() >= 0x20)
            escaped += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            escaped += c;
    }
    return escaped.toUtf8();
}

void CliEndIfOutputClosed(QTextStream &AOut)
{
    if (AOut.status() == QTextStream::Ok && !std::ferror(stdout))
        return;
    const auto *device = qobject_cast<const QFileDevice *>(AOut.device());
    const bool closed = errno == EPIPE
                        || (device && device->errorString() == QString::fromLocal8Bit(std::strerror(EPIPE)));
    if (!closed)
        return;
    // The reader went away (| head): end quietly, as any Unix tool does, by the signal itself.
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(SIGPIPE);
    ::_exit(128 + SIGPIPE);
}

TWOTStationData *TCliContext::ResolveStation(const QString &AText)
{
    return WOTFindStation(*ListData().Stations(), AText);
}

QString CliCsvLine(const QStringList &AFields)
{
    QStringList fields;
    fields.reserve(AFields.size());
    for (const QString &field : AFields)
        fields << CliPrintable(field);
    return DysCsv::Line(fields);
}

void CliWriteCsv(QTextStream &AOut, const QStringList &AHeader, const QList<QStringList> &ARows)
{
    AOut << CliCsvLine(AHeader) << "\r\n";
    for (const QStringList &row : ARows)
        AOut << CliCsvLine(row) << "\r\n";
}

TDysReport CliReport(TCliContext &AContext, const QString &ATitle)
{
    TDysReport report;
    report.Title = ATitle;
    report.Facts << qMakePair(QStringLiteral("Program"), QStringLiteral("dystanser-cli %1").arg(DysVersion::Number()));
    // A command about the file itself (check, import) reads no list: no edition, no day.
    if (AContext.ListRead()) {
        const QString dayFormat = QStringLiteral("dd-MM-yyyy");
        report.Facts << qMakePair(QStringLiteral("Wykaz WOT obowiązujący od"),
                                  AContext.Data().CurrentPeriodBegin().toString(dayFormat))
                     << qMakePair(QStringLiteral("Na dzień"), AContext.Options().Date.toString(dayFormat));
    }
    return report;
}

void CliWriteReport(TCliContext &AContext, const TDysReport &AReport)
{
    const TCliOptions &options = AContext.Options();
    if (options.Csv) {
        CliWriteCsv(AContext.Out(), AReport.Header, AReport.Rows);
        return;
    }
    if (!options.Xlsx)
        return;
    if (!options.Output.isEmpty()) {
        SaveXlsxReport(AReport, options.Output);
        return;
    }
    // A pipe or a file: the workbook's bytes as they are (main refused a terminal).
    const QByteArray bytes = XlsxReportBytes(AReport, QDir::tempPath());
    AContext.Out().flush();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}
