// A window for trying the list grids by hand: a filter-and-sort frame over a few thousand
// made-up records under a two-row grouped header. Type in the edit to filter by name; click
// a header (or press F12) to sort; resize columns by dragging header borders.
//
//   dystanser-gridview [--rows N] [--current DATAROW COL] [--size WIDTH HEIGHT] [--sort COL]
//                      [--left COL]

#include "SelectListModel.h"
#include "uFrSortGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One made-up station row; the filter marks it with SetFiltered, and SelectType gives 1 for a
// closed station and 0 for any other, which picks the grey paint.
class TSampleRecord : public TFilterData {
public:
    MV_CLASS_NAME(TSampleRecord)
    int Number = 0;
    QString Name;
    int Tariff = 0;
    int Real = 0;
    QString Kind;
    bool Junction = false;
    bool Closed = false;
    // Closed stations are painted grey.
    quint16 SelectType(int, int) const override { return Closed ? 1 : 0; }
};

// NewItem hands the base list a TSampleRecord, so items the list creates itself are of the type
// that Record casts them to.
class TSampleList : public TFilterList {
public:
    TSampleRecord *Record(int AIndex) const { return static_cast<TSampleRecord *>(Items(AIndex)); }

protected:
    TPersistent *NewItem() const override { return new TSampleRecord; }
};

// Builds ACount records and returns a list the caller owns (main holds it in a unique_ptr). Number
// is 10000 plus 0..889999, so at most six digits. One name in five gets a siding suffix numbered
// 0..39. Real is Tariff plus 0..59 km, so it is never below Tariff. About one record in ten is
// kind W, one in six a junction and one in twelve closed.
TSampleList *MakeSampleList(int ACount)
{
    static const char *const parts[] = {"Kraków", "Gdańsk", "Wrocław", "Poznań", "Łódź", "Szczecin", "Lublin",
                                        "Katowice", "Białystok", "Rzeszów", "Opole", "Kielce", "Toruń", "Tarnów",
                                        "Zielona", "Góra", "Nowy", "Stary", "Wschód", "Zachód", "Towarowa",
                                        "Główna", "Port", "Huta", "Kopalnia", "Elektrownia", "Bocznica"};
    constexpr int partCount = static_cast<int>(std::size(parts));
    // A fixed seed gives the same list on every run, so --current, --sort and --left land on the
    // same records each time.
    QRandomGenerator random(20240501);
    auto *list = new TSampleList;
    for (int i = 0; i < ACount; ++i) {
        auto *record = new TSampleRecord;
        record->Number = 10000 + static_cast<int>(random.bounded(890000));
        // Names are upper-cased here because ApplyFilter upper-cases the typed text and then
        // matches it case-sensitively.
        record->Name = QString::fromUtf8(parts[random.bounded(partCount)]).toUpper() + QLatin1Char(' ')
                       + QString::fromUtf8(parts[random.bounded(partCount)]).toUpper();
        if (random.bounded(5) == 0)
            record->Name += QStringLiteral(" BOCZNICA ZAKŁADOWA NR ") + QString::number(random.bounded(40));
        record->Tariff = static_cast<int>(random.bounded(1200));
        record->Real = record->Tariff + static_cast<int>(random.bounded(60));
        record->Kind = random.bounded(10) == 0 ? QStringLiteral("W") : QStringLiteral("N");
        record->Junction = random.bounded(6) == 0;
        record->Closed = random.bounded(12) == 0;
        list->Add(record);
    }
    return list;
}

// Columns: 0 ordinal, 1 number, 2 name, 3 tariff km, 4 real km, 5 kind, 6 junction.
class SampleModel : public SelectListModel {
    Q_OBJECT
public:
    using SelectListModel::SelectListModel;

    // Casts the model's data list back to the sample type; this holds only while every list
    // attached is a TSampleList.
    TSampleList *List() const { return static_cast<TSampleList *>(DataList()); }


protected:
    // ClosedRole answers with the closed flag for any column; every other role except DisplayRole
    // gets an empty value. Column 1 is zero-padded to six digits, so 12345 shows as 012345.
    // Columns 3 and 4 are formatted with the Polish locale. Column 0 and any unknown column fall
    // to the default and get an empty string.
    QVariant ItemData(const TPersistent *AItem, int AColumn, int ARole) const override
    {
        const auto *record = static_cast<const TSampleRecord *>(AItem);
        if (ARole == GridTableModel::ClosedRole)
            return record->Closed;
        if (ARole != Qt::DisplayRole)
            return {};
        switch (AColumn) {
        case 1:
            return QStringLiteral("%1").arg(record->Number, 6, 10, QLatin1Char('0'));
        case 2:
            return record->Name;
        case 3:
            return FPolish.toString(record->Tariff);
        case 4:
            return FPolish.toString(record->Real);
        case 5:
            return record->Kind;
        case 6:
            return record->Junction ? QStringLiteral("Tak") : QString();
        default:
            return QString();
        }
    }

private:
    // Number formatting uses this locale, not the application default.
    const QLocale FPolish{QLocale::Polish, QLocale::Poland};
};

// A sort grid with a filter edit placed above it, over a SampleModel whose column 0 is the
// ordinal.
class TFrSampleGrid : public TFrSortGrid {
    Q_OBJECT
public:
    explicit TFrSampleGrid(QWidget *AOwner) : TFrSortGrid(AOwner)
    {
        auto *bar = new QWidget(this);
        auto *barLayout = new QHBoxLayout(bar);
        barLayout->setContentsMargins(2, 3, 2, 3);
        FFilter = new QLineEdit(bar);
        FFilter->setPlaceholderText(QStringLiteral("Fragment nazwy stacji"));
        barLayout->addWidget(new QLabel(QStringLiteral("Filtr:"), bar));
        barLayout->addWidget(FFilter, 1);
        // Index 0 puts the filter bar above the grid in the frame's layout.
        FrameLayout()->insertWidget(0, bar);
        // The filter runs again on every edit of the text, with no delay.
        connect(FFilter, &QLineEdit::textChanged, this, [this] { ApplyFilter(); });
        FSamples = new SampleModel(this);
        FSamples->SetOrdinalColumn(0);
        SetModel(FSamples);
        const QLocale polish(QLocale::Polish, QLocale::Poland);
        const QString km = polish.toString(99999);
        // The adjacent columns that share a second text ("Stacja", "Odległość [km]") form the
        // groups of the two-row header.
        SetColumns({{QStringLiteral("Lp."), {}, polish.toString(999999), false, Qt::AlignRight},
                    {QStringLiteral("Numer"), QStringLiteral("Stacja"), QStringLiteral("000000")},
                    {QStringLiteral("Nazwa"), QStringLiteral("Stacja"), {}, true},
                    {QStringLiteral("taryfowa"), QStringLiteral("Odległość [km]"), km, false, Qt::AlignRight},
                    {QStringLiteral("rzeczywista"), QStringLiteral("Odległość [km]"), km, false, Qt::AlignRight},
                    {QStringLiteral("Typ"), {}, QStringLiteral("LHS"), false, Qt::AlignHCenter, Qt::AlignHCenter},
                    {QStringLiteral("Węzeł"), {}, QStringLiteral("Tak"), false, Qt::AlignHCenter, Qt::AlignHCenter}});
    }

    TSampleList *List() const { return FSamples->List(); }
    // Shows AList (the caller keeps owning it).
    void AttachDataList(TSampleList *AList)
    {
        // The attach runs inside RebuildRows, as the refresh below does.
        RebuildRows([&] { FSamples->AttachDataList(AList); });
    }
    void RefreshData()
    {
        RebuildRows([this] { FSamples->RefreshRows(); });
    }

protected:
    // Column 0, the ordinal, cannot be sorted; every other column can, in either direction.
    bool CanSortBy(int AColumn, bool) override { return AColumn != 0; }

    // Remembers the current record before the sort and sorts the list itself in place. After the
    // rows are rebuilt it puts the cursor back on that record's new row, so the cursor follows the
    // record and not the row number. The lock holds back window updates until the method returns.
    void ApplySort() override
    {
        TMvLockGuard lock(FLockWindowUpdate);
        auto *current = static_cast<TSampleRecord *>(FSamples->ItemAt(SG->currentRow()));
        const int column = SortedCol();
        const bool ascending = SortedAsc();
        // The comparator returns negative, zero or positive. For the numeric columns (a > b) - (a
        // < b) gives -1, 0 or 1: Tariff 300 against 120 gives 1 - 0 = 1. A descending sort negates
        // the result.
        List()->Sort([column, ascending](TObject *a, TObject *b) {
            const auto *x = static_cast<TSampleRecord *>(a);
            const auto *y = static_cast<TSampleRecord *>(b);
            int order = 0;
            switch (column) {
            case 2: order = QString::localeAwareCompare(x->Name, y->Name); break;
            case 3: order = (x->Tariff > y->Tariff) - (x->Tariff < y->Tariff); break;
            case 4: order = (x->Real > y->Real) - (x->Real < y->Real); break;
            case 5: order = QString::compare(x->Kind, y->Kind); break;
            // In ascending order, stations that are not junctions come first.
            case 6: order = int(x->Junction) - int(y->Junction); break;
            // Column 1 and any column not listed sort by number.
            default: order = (x->Number > y->Number) - (x->Number < y->Number); break;
            }
            return ascending ? order : -order;
        });
        RefreshData();
        // The cursor is moved back only when the record still passes the filter; otherwise it
        // stays where RefreshData left it.
        if (current && current->Filtered())
            SG->setCurrentRow(FSamples->RowOfItem(List()->IndexOf(current)));
        ShowSelectedRow();
    }

private:
    // Trims and upper-cases the text, then marks each record shown or hidden. An empty text shows
    // all of them. For example, "kra" becomes "KRA" and matches "KRAKÓW GŁÓWNA".
    void ApplyFilter()
    {
        // The edit can change before a list is attached; there is nothing to filter then.
        if (!List())
            return;
        const QString text = FFilter->text().trimmed().toUpper();
        for (int i = 0; i < List()->Count(); ++i)
            List()->Record(i)->SetFiltered(text.isEmpty() || List()->Record(i)->Name.contains(text));
        // The lock covers only the rebuild; the flags are already set by then.
        TMvLockGuard lock(FLockWindowUpdate);
        RefreshData();
    }

    QLineEdit *FFilter = nullptr;
    SampleModel *FSamples = nullptr;
};

} // namespace

// Options missing their values, and unknown arguments, are ignored. A value that is not a number
// reads as 0 through toInt.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    int rows = 3000;
    int currentRow = 4;
    int currentCol = 2;
    QSize size(820, 600);
    int sortCol = -1;
    int leftCol = -1;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = args[++i].toInt();
        else if (args[i] == QLatin1String("--current") && i + 2 < args.size()) {
            currentRow = args[++i].toInt();
            currentCol = args[++i].toInt();
        } else if (args[i] == QLatin1String("--size") && i + 2 < args.size()) {
            size.setWidth(args[++i].toInt());
            size.setHeight(args[++i].toInt());
        } else if (args[i] == QLatin1String("--sort") && i + 1 < args.size()) {
            sortCol = args[++i].toInt();
        } else if (args[i] == QLatin1String("--left") && i + 1 < args.size()) {
            leftCol = args[++i].toInt();
        }
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Dystanser – podgląd siatki"));
    auto *frame = new TFrSampleGrid(&window);
    window.setCentralWidget(frame);
    // The program's grid colours.
    frame->SG->SetColors(GridColors());
    // The frame does not own the list, so the frame must be gone before this pointer frees it.
    std::unique_ptr<TSampleList> list(MakeSampleList(rows));
    auto *count = new QLabel(&window);
    window.statusBar()->addWidget(count);
    // The status bar shows the row count again after each rowsChanged, so it follows the filter.
    QObject::connect(frame, &TFrSelectGrid::rowsChanged, count, [frame, count] {
        count->setText(QStringLiteral("Wierszy: %1").arg(frame->RowCount()));
    });
    frame->AttachDataList(list.get());
    window.resize(size);
    window.show();
    // Once the window has its size: the starting cell, and the focus on the grid so the
    // current cell shows highlighted.
    QTimer::singleShot(0, frame, [&window, frame, currentRow, currentCol, sortCol, leftCol] {
        window.activateWindow();
        frame->SG->setFocus();
        // The sort runs first, so the starting row and the scroll refer to the sorted order.
        if (sortCol >= 0)
            frame->SortBy(sortCol, true);
        // Clamping keeps the requested cell within the rows and columns that exist.
        frame->SG->setCurrentRow(std::clamp(currentRow, 0, frame->RowCount() - 1));
        frame->SG->setCurrentColumn(std::clamp(currentCol, 0, frame->SG->model()->columnCount() - 1));
        // Scrolls the current row to the top, with the --left column brought into view.
        if (leftCol >= 0)
            frame->SG->scrollTo(frame->SG->model()->index(frame->SG->currentRow(), leftCol),
                                QAbstractItemView::PositionAtTop);
    });
    const int result = app.exec();
    delete frame; // before the list it shows
    return result;
}

#include "GridView.moc"
