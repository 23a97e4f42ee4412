// The decoding of the list's rows as the database hands them over: pages of rows of any
// values (a damaged or hand-made file can hold anything, of any type), taken as a read of the
// list takes them: editions, functions, stations, their functions, junctions, and one row of
// a junction-to-junction distance. A value the list cannot hold is refused in words; what is
// taken is within its range.
//
// The input is text: a line "@name" starts a page (okresy, czynnosci, stacje,
// stacje_czynnosci, stacje_wezlowe, odleglosc), each following line is a row of cells split
// at '|', in the order of the page's columns below; a cell is "-" (null), "i<integer>",
// "f<floating number>", "d<YYYY-MM-DD>", "m<YYYY-MM-DDTHH:MM:SS>" or "t<text>". Missing cells
// are null, extra ones are dropped.

#include "FuzzSupport.h"

#include "MvExceptions.h"
#include "WOTStoredValues.h"
#include "uDMWOT.h"

#include <QDateTime>
#include <QHash>

namespace {

const QHash<QString, QStringList> Columns = {
    {"okresy", {"OK_OD", "OK_DO"}},
    {"czynnosci", {"CZ_ID", "CZ_OPIS", "CZ_SYMBOL"}},
    {"stacje", {"ST_ID", "ST_ST_ID", "ST_NUMER", "ST_NAZWA", "ST_GRANICZNA", "ST_TYP", "ST_CZASY", "OD_ID"}},
    {"stacje_czynnosci", {"SC_ST_ST_ID", "SC_CZ_ID"}},
    {"stacje_wezlowe", {"SW_NORM_ST_ST_ID", "SW_WEZL_ST_ST_ID", "SW_ODLEGLOSC"}},
    {"odleglosc", {"ID1", "ID2", "OD_ODLEGLOSC"}},
};

// A page of rows as a query holds them after fetching.
class TRawPage : public TDbDataSet {
public:
    explicit TRawPage(const QStringList &AColumns) { FFieldNames.assign(AColumns.begin(), AColumns.end()); }
    void Add(const QStringList &ACells)
    {
        std::vector<QVariant> row;
        for (qsizetype i = 0; i < FieldCount(); ++i)
            row.push_back(i < ACells.size() ? Cell(ACells.at(i)) : QVariant());
        FRows.push_back(std::move(row));
    }

private:
    static QVariant Cell(const QString &AText)
    {
        const QString value = AText.mid(1);
        switch (AText.isEmpty() ? u'-' : AText.at(0).unicode()) {
        case u'i': {
            bool ok = false;
            const qlonglong n = value.toLongLong(&ok);
            return ok ? QVariant(n) : QVariant(value);
        }
        case u'f': return value.toDouble();
        case u'd': return QDate::fromString(value, Qt::ISODate);
        case u'm': return QDateTime::fromString(value, Qt::ISODate);
        case u't': return value;
        default: return {};
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    if (ASize > 16384)
        return 0;
    std::map<QString, TRawPage> pages;
    for (auto it = Columns.begin(); it != Columns.end(); ++it)
        pages.emplace(it.key(), TRawPage(it.value()));
    TRawPage *page = nullptr;
    for (const QString &line : QString::fromUtf8(DysFuzz::Bytes(AData, ASize)).split(u'\n')) {
        if (line.startsWith(u'@')) {
            const auto found = pages.find(line.mid(1).trimmed());
            page = found == pages.end() ? nullptr : &found->second;
        } else if (page && !line.isEmpty()) {
            page->Add(line.split(u'|'));
        }
    }

    try {
        TDMWOT::CheckEditionRows(pages.at("okresy"));
        const std::shared_ptr<TWOTFunctionsList> functions = TDMWOT::TakeFunctionRows(pages.at("czynnosci"));
        for (const TWOTFunctionData *f : *functions)
            FuzzCheck(f->Id() > 0, "a function without an identifier");
        TWOTStationsList stations(true);
        stations.KeepFunctions(functions);
        TDMWOT::TakeStationRows(pages.at("stacje"), stations);
        TDMWOT::TakeStationFunctionRows(pages.at("stacje_czynnosci"), stations, *functions);
        stations.Sort(ssName, true);
        TDMWOT::TakeJunctionRows(pages.at("stacje_wezlowe"), stations);
        for (const TWOTStationData *s : stations) {
            FuzzCheck(s->Id() > 0, "a station without an identifier");
            FuzzCheck(s->Numer() >= 0 && s->Numer() <= WOTStoredValues::MaxNumer,
                      QStringLiteral("station number %1").arg(s->Numer()));
            FuzzCheck(s->Typ() == stNormal || s->Typ() == stNarrow || s->Typ() == stWide, "station type");
            s->NumerAsString();
            s->TypAsString();
            for (const TWOTJunctionData *j : *s->StacjeWezlowe()) {
                FuzzCheck(j->StacjaWezlowa() != nullptr, "a junction entry without its station");
                FuzzCheck(j->Odleglosc() >= 0 && j->Odleglosc() <= WOTStoredValues::MaxKm,
                          QStringLiteral("junction km %1").arg(j->Odleglosc()));
            }
        }
        const int km = TDMWOT::TakeDistanceRow(pages.at("odleglosc"), 1, 2);
        FuzzCheck(km >= 0 && km <= WOTStoredValues::MaxKm, QStringLiteral("distance %1").arg(km));
    } catch (const Exception &e) {
        FuzzCheck(!e.Message().trimmed().isEmpty(), "a refusal says why");
    }
    return 0;
}
