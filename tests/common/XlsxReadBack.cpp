/*
 * Reads the first sheet of an .xlsx by running python3 with openpyxl on the embedded script, which
 * prints the sheet as JSON; ReadXlsx parses that into a TXlsxSheet. XlsxReaderProgram searches
 * PATH once per process and keeps the first interpreter that can import openpyxl. Every failure
 * ends in the sheet's Error text rather than in an exception.
 */
#include "XlsxReadBack.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace {

// Prints the first sheet as JSON: its name, the frozen panes, the column widths and every
// cell's type ("s", "n", "" for empty), value and boldness.
const char *const ReaderScript = R"(
import json, sys
import openpyxl
from openpyxl.utils import get_column_letter
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = []
for row in sheet.iter_rows(min_row=1, max_row=sheet.max_row, max_col=sheet.max_column):
    cells = []
    for c in row:
        if c.value is None:
            kind, value = "", ""
        elif c.data_type == "n" and not isinstance(c.value, bool):
            kind, value = "n", c.value
        else:
            kind, value = "s", str(c.value)
        cells.append({"t": kind, "v": value, "b": bool(c.font and c.font.b)})
    rows.append(cells)
widths = []
for i in range(1, sheet.max_column + 1):
    d = sheet.column_dimensions.get(get_column_letter(i))
    widths.append(d.width if d is not None and d.customWidth else 0)
json.dump({"name": sheet.title, "freeze": sheet.freeze_panes or "", "rows": rows, "widths": widths}, sys.stdout)
)";

bool CanImportOpenpyxl(const QString &AProgram)
{
    QProcess p;
    p.start(AProgram, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // The interpreter counts only if it finishes within 60 seconds, exits normally and returns 0,
    // i.e. the import succeeded.
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

QStringList TXlsxSheet::Values(int ARow) const
{
    QStringList values;
    for (const TXlsxCell &cell : Rows.value(ARow))
        values << (cell.Type == TXlsxCell::TType::Number ? QString::number(qint64(cell.Value)) : cell.Text);
    return values;
}

QString XlsxReaderProgram()
{
    // Every python3 on the way, in order: a private interpreter first on PATH may lack the
    // system's packages, the system's own has them.
    static const QString program = [] {
        // PATH is split on ':', the Unix separator.
        const QStringList path = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")).split(u':');
        for (const QString &dir : path) {
            // An empty PATH element stands for the current directory.
            const QFileInfo python(QDir(dir.isEmpty() ? QStringLiteral(".") : dir), QStringLiteral("python3"));
            if (python.isExecutable() && CanImportOpenpyxl(python.absoluteFilePath()))
                return python.absoluteFilePath();
        }
        // The lambda runs once, so an empty result is also kept for the rest of the process.
        return QString();
    }();
    return program;
}

TXlsxSheet ReadXlsx(const QString &AFile)
{
    TXlsxSheet sheet;
    const QString program = XlsxReaderProgram();
    if (program.isEmpty()) {
        // Name, rows and widths stay empty, so a test should check Error first.
        sheet.Error = QStringLiteral("python3 with openpyxl not found");
        return sheet;
    }
    QProcess p;
    p.start(program, {QStringLiteral("-c"), QString::fromUtf8(ReaderScript), AFile});
    // After a timeout or a nonzero exit code, Error holds whatever the script wrote to stderr.
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        sheet.Error = QString::fromUtf8(p.readAllStandardError());
        return sheet;
    }
    // Output that is not JSON gives an empty object, so all fields read below come out empty.
    const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    sheet.Name = doc[QStringLiteral("name")].toString();
    sheet.FreezePanes = doc[QStringLiteral("freeze")].toString();
    for (const QJsonValue &width : doc[QStringLiteral("widths")].toArray())
        sheet.ColumnWidths << width.toDouble();
    for (const QJsonValue &row : doc[QStringLiteral("rows")].toArray()) {
        QList<TXlsxCell> cells;
        for (const QJsonValue &value : row.toArray()) {
            const QJsonObject o = value.toObject();
            TXlsxCell cell;
            const QString type = o[QStringLiteral("t")].toString();
            cell.Bold = o[QStringLiteral("b")].toBool();
            // A cell whose type is "" stays Empty with no text and value 0, but its boldness is
            // still read.
            if (type == QLatin1String("n")) {
                cell.Type = TXlsxCell::TType::Number;
                cell.Value = o[QStringLiteral("v")].toDouble();
            } else if (type == QLatin1String("s")) {
                cell.Type = TXlsxCell::TType::Text;
                cell.Text = o[QStringLiteral("v")].toString();
            }
            cells << cell;
        }
        sheet.Rows << cells;
    }
    return sheet;
}
