/*
 * Builds a one-sheet workbook from a report with the xlsxwriter library and returns or saves its
 * bytes. A private folder is made inside the target folder, and TWorkbook opens the library's
 * workbook there. FillSheet writes the cells and column widths, Close writes the file, and its
 * bytes are read back before the folder is removed. Each failure becomes an MvException through
 * Refuse. The two guard objects close the workbook and remove the folder on every way out,
 * including an exception.
 */
#include "export/XlsxReport.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Excel's limits: a cell's text, a sheet's name.
constexpr qsizetype MaxCellText = 32767;
constexpr qsizetype MaxSheetName = 31;
// A column wider than this many characters would push the next ones off the screen; its
// longer texts are cut on screen only (the cell keeps them).
constexpr int MaxColumnWidth = 80;
// A double holds every whole number of up to 15 digits exactly.
constexpr qsizetype MaxDigits = 15;

// The file name in the message uses native separators, such as backslashes on Windows.
[[noreturn]] void Refuse(const QString &AShownName, const QString &AReason)
{
    throw MvException(QStringLiteral("Nie można zapisać pliku %1: %2.")
                      .arg(QDir::toNativeSeparators(AShownName), AReason));
}

QString LibraryReason(lxw_error AError)
{
    switch (AError) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return QStringLiteral("brak pamięci");
    case LXW_ERROR_CREATING_XLSX_FILE: return QStringLiteral("nie można utworzyć pliku skoroszytu");
    case LXW_ERROR_CREATING_TMPFILE: return QStringLiteral("nie można utworzyć pliku roboczego");
    case LXW_ERROR_READING_TMPFILE: return QStringLiteral("nie można odczytać pliku roboczego");
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
        return QStringLiteral("tekst komórki jest dłuższy niż %1 znaków").arg(MaxCellText);
    // Any other library code is reported by its number.
    default: return QStringLiteral("błąd biblioteki skoroszytów (kod %1)").arg(int(AError));
    }
}

// Excel refuses []:*?/\ in a sheet's name and names longer than 31 characters.
QByteArray SheetName(const QString &ATitle)
{
    QString name = ATitle.trimmed();
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    // The name is cut after the forbidden characters are replaced; for example, "Trasa: A/B"
    // becomes "Trasa_ A_B".
    name = name.left(MaxSheetName);
    // Quotes come off the ends one per pass: "'A'" loses its first quote on one pass and its last
    // on the next, leaving "A".
    while (name.startsWith(u'\'') || name.endsWith(u'\''))
        name = name.mid(name.startsWith(u'\'') ? 1 : 0, name.size() - 1);
    // A title that trims to nothing, or to quotes only, gives "Arkusz1".
    return (name.isEmpty() ? QStringLiteral("Arkusz1") : name).toUtf8();
}

// The workbook is freed on every way out; Close writes it.
class TWorkbook {
public:
    TWorkbook(const QByteArray &APath, const QByteArray &AWorkFolder, const QString &AShownName)
        : FShownName(AShownName), FWorkFolder(AWorkFolder)
    {
        lxw_workbook_options options{};
        // The pointer points into FWorkFolder, a member, so it does not depend on the
        // constructor's argument staying alive.
        options.tmpdir = FWorkFolder.data();
        FBook = workbook_new_opt(APath.constData(), &options);
        if (!FBook)
            Refuse(FShownName, LibraryReason(LXW_ERROR_CREATING_XLSX_FILE));
    }
    TWorkbook(const TWorkbook &) = delete;
    TWorkbook &operator=(const TWorkbook &) = delete;
    ~TWorkbook()
    {
        // FBook is still set here only when Close was not called, as after an exception; the
        // close's result is then ignored.
        if (FBook)
            workbook_close(FBook);
    }
    lxw_workbook *Get() const { return FBook; }
    void Check(lxw_error AError) const
    {
        if (AError != LXW_NO_ERROR)
            Refuse(FShownName, LibraryReason(AError));
    }
    void Close()
    {
        // FBook is nulled before the error is checked, so the destructor does not repeat a close
        // that failed.
        const lxw_error error = workbook_close(std::exchange(FBook, nullptr));
        Check(error);
    }

private:
    lxw_workbook *FBook = nullptr;
    QString FShownName;
    QByteArray FWorkFolder;
};

// The sheet's cells, kept to the report's order: heading block, empty row, header, rows.
void FillSheet(TWorkbook &ABook, const TDysReport &AReport)
{
    lxw_workbook *book = ABook.Get();
    lxw_worksheet *sheet = workbook_add_worksheet(book, SheetName(AReport.Title).constData());
    // A sheet the library refused is raised as a parameter error.
    if (!sheet)
        ABook.Check(LXW_ERROR_PARAMETER_VALIDATION);
    lxw_format *title = workbook_add_format(book);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format *label = workbook_add_format(book);
    format_set_bold(label);
    lxw_format *header = workbook_add_format(book);
    format_set_bold(header);
    format_set_bottom(header, LXW_BORDER_THIN);
    format_set_text_wrap(header);
    lxw_format *number = workbook_add_format(book);
    format_set_num_format(number, "#,##0");

    // At least two width slots exist, so column A can be sized from the fact labels even without a
    // header. Cells beyond the slots are written but not measured.
    const int columns = int(std::max<qsizetype>(AReport.Header.size(), 2));
    std::vector<int> widths(columns, 0);
    const auto measure = [&widths](int AColumn, const QString &AText) {
        if (AColumn < int(widths.size()))
            widths[AColumn] = std::max(widths[AColumn], int(std::min<qsizetype>(AText.size(), MaxColumnWidth)));
    };
    const auto text = [&](lxw_row_t ARow, lxw_col_t AColumn, const QString &AText, lxw_format *AFormat) {
        // Text that is too long is refused before the library is called.
        if (AText.size() > MaxCellText)
            ABook.Check(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED);
        // Empty texts write no cell at all.
        if (!AText.isEmpty())
            ABook.Check(worksheet_write_string(sheet, ARow, AColumn, AText.toUtf8().constData(), AFormat));
    };

    lxw_row_t row = 0;
    text(row++, 0, AReport.Title, title);
    // A fact's value runs on over the empty cells to its right; only the labels size column A.
    for (const auto &fact : AReport.Facts) {
        text(row, 0, fact.first, label);
        text(row, 1, fact.second, nullptr);
        measure(0, fact.first);
        ++row;
    }
    ++row;
    for (int c = 0; c < AReport.Header.size(); ++c) {
        text(row, lxw_col_t(c), AReport.Header[c], header);
        measure(c, AReport.Header[c]);
    }
    // The header stays on screen while the rows scroll under it.
    worksheet_freeze_panes(sheet, row + 1, 0);
    ++row;
    for (const QStringList &cells : AReport.Rows) {
        for (int c = 0; c < cells.size(); ++c) {
            qint64 value = 0;
            // A cell in an Integer column becomes a number cell only when it parses as a whole
            // number. For example, "1 234" is written as 1234 and shown with "#,##0"; other text
            // stays text.
            if (AReport.KindOf(c) == TDysColumnKind::Integer && XlsxWholeNumber(cells[c], value))
                ABook.Check(worksheet_write_number(sheet, row, lxw_col_t(c), double(value), number));
            else
                text(row, lxw_col_t(c), cells[c], nullptr);
            measure(c, cells[c]);
        }
        ++row;
    }
    // Two characters of padding are added; a column with no text keeps the default width.
    for (int c = 0; c < columns; ++c)
        if (widths[c] > 0)
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), widths[c] + 2, nullptr);
}

// Removes the private folder on every way out.
class TPrivateFolder {
public:
    TPrivateFolder(const DysSafeFile::TFolder &AIn, const QString &AShownName)
        : FIn(AIn), FName(DysSafeFile::MakeFolderIn(AIn, QStringLiteral(".dys-xlsx-"), AShownName))
    {
    }
    TPrivateFolder(const TPrivateFolder &) = delete;
    TPrivateFolder &operator=(const TPrivateFolder &) = delete;
    ~TPrivateFolder() { DysSafeFile::RemoveIn(FIn, FName); }
    QString Path() const { return FIn.RealPath() + u'/' + FName; }

private:
    const DysSafeFile::TFolder &FIn;
    QString FName;
};

// The workbook made by the library in a private folder of AIn, read back.
QByteArray WorkbookIn(const DysSafeFile::TFolder &AIn, const TDysReport &AReport, const QString &AShownName)
{
    // The folder lives until the bytes are read, and is removed when the function returns.
    const TPrivateFolder folder(AIn, AShownName);
    const QString path = folder.Path() + QStringLiteral("/raport.xlsx");
    {
        TWorkbook book(QFile::encodeName(path), QFile::encodeName(folder.Path()), AShownName);
        FillSheet(book, AReport);
        book.Close();
    }
    QFile made(path);
    // A file that cannot be opened, or that is empty, is reported as a workbook that could not be
    // created.
    if (!made.open(QIODevice::ReadOnly))
        Refuse(AShownName, LibraryReason(LXW_ERROR_CREATING_XLSX_FILE));
    const QByteArray bytes = made.readAll();
    if (bytes.isEmpty())
        Refuse(AShownName, LibraryReason(LXW_ERROR_CREATING_XLSX_FILE));
    return bytes;
}

} // namespace

bool XlsxWholeNumber(const QString &AText, qint64 &ANumber)
{
    QString digits;
    digits.reserve(AText.size());
    for (const QChar c : AText)
        if (!c.isSpace()) // a space, a no-break space, a narrow one: the grid's groups
            digits += c;
    const qsizetype sign = digits.startsWith(u'-') ? 1 : 0;
    // A lone "-", or more than MaxDigits digits after the sign, is not a number, so a 16-digit
    // text stays text.
    if (digits.size() == sign || digits.size() - sign > MaxDigits)
        return false;
    // Only ASCII digits pass after the sign, so "12.5" and "+7" are refused.
    for (qsizetype i = sign; i < digits.size(); ++i)
        if (digits[i] < u'0' || digits[i] > u'9')
            return false;
    bool ok = false;
    // For example, "-1 234" loses its space, keeps its sign and gives -1234.
    ANumber = digits.toLongLong(&ok);
    return ok;
}

QByteArray XlsxReportBytes(const TDysReport &AReport, const QString &AShownName)
{
    // The temporary folder must already exist; it is not created.
    const DysSafeFile::TFolder temporary = DysSafeFile::OpenFolder(QDir::tempPath(), DysSafeFile::TMissing::Refuse,
                                                                   AShownName);
    return WorkbookIn(temporary, AReport, AShownName);
}

void SaveXlsxReport(const TDysReport &AReport, const QString &AFileName)
{
    const DysSafeFile::TFolder folder = DysSafeFile::OpenFolderOf(AFileName);
    // The bytes are made in full before the target file is written, so a failure while building
    // the workbook never reaches the target.
    const QByteArray bytes = WorkbookIn(folder, AReport, AFileName);
    DysSafeFile::WriteIn(folder, QFileInfo(AFileName).fileName(), bytes);
}
