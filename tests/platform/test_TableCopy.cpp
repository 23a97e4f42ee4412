// "Kopiuj" of a table: what lands on the clipboard pastes into a spreadsheet as the CSV file
// does, numbers as numbers; a note the owner gives follows the rows.
#include "TableCopy.h"

#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// One row of two columns, "Nazwa" and "Km", the current row of its view.
QString CopiedRow(const QString &AName, const QString &AKm, const QString &ANote = {})
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Nazwa"), QStringLiteral("Km")});
    model.setItem(0, 0, new QStandardItem(AName));
    model.setItem(0, 1, new QStandardItem(AKm));
    QTableView view;
    view.setModel(&model);
    view.setCurrentIndex(model.index(0, 0));
    return TableViewSelectedRowsText(&view, ANote);
}

TEST(TableCopy, NumbersLoseTheirGroupSeparatorsAndOtherTextsStayAsShown)
{
    const struct {
        const char *Shown;
        const char *Copied;
    } cases[] = {
        {"2\u00a0843", "2843"},           // the screen's "###,##0" in Polish
        {"2 843", "2843"},
        {"12\u202f345\u202f678", "12345678"}, // a narrow no-break space
        {"-1\u00a0234", "-1234"},
        {"733", "733"},
        {"040304", "040304"},             // a station number keeps its zeros, as in the CSV
        {"01-07-2005", "01-07-2005"},
        {"KATOWICE 2", "KATOWICE 2"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Shown);
        const QString shown = QString::fromUtf8(c.Shown);
        EXPECT_EQ(CopiedRow(QStringLiteral("KUTNO"), shown),
                  QStringLiteral("Nazwa\tKm\nKUTNO\t%1\n").arg(QString::fromUtf8(c.Copied)));
    }
}

TEST(TableCopy, ANoteFollowsTheRowsAfterAnEmptyLine)
{
    EXPECT_EQ(CopiedRow(QStringLiteral("KUTNO"), QStringLiteral("733"), QStringLiteral("Uwaga")),
              QStringLiteral("Nazwa\tKm\nKUTNO\t733\n\nUwaga\n"));
}

} // namespace
