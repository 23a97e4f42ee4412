// What a screen reader is told of the fields the user reads but cannot change on both
// distance pages: each is read-only (not an edit to type into), has its own name and gives
// the text it shows as its value.

#include "DistanceTestSupport.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrWynik.h"

#include <QAccessible>
#include <QLineEdit>

namespace {

class ResultFieldsAccessibleTest : public TDistanceTest {
protected:
    // Every read-only field of a page, with the name a screen reader gives it.
    static std::vector<std::pair<QLineEdit *, QString>> ReadOnlyFields(TFrOdleglosci *APage)
    {
        std::vector<std::pair<QLineEdit *, QString>> fields;
        if (auto *minimal = qobject_cast<TFrOdlegloscMinimalna *>(APage)) {
            fields.emplace_back(minimal->FrWynik->EDay, QStringLiteral("Na dzień"));
            fields.emplace_back(minimal->FrWynik->EStation1Name, QStringLiteral("Przez stację węzłową"));
            fields.emplace_back(minimal->FrWynik->EStation2Name, QStringLiteral("i stację węzłową"));
            fields.emplace_back(minimal->FrWynik->NEDistance, QStringLiteral("Odległość (km)"));
        } else {
            auto *real = qobject_cast<TFrOdlegloscRzeczywista *>(APage);
            fields.emplace_back(real->EDay, QStringLiteral("Na dzień"));
            fields.emplace_back(real->NEDistance, QStringLiteral("Odległość (km)"));
        }
        for (TFrStacja *frame : {APage->FrStacja1, APage->FrStacja2}) {
            const QString station = frame == APage->FrStacja1 ? QStringLiteral("Stacja 1") : QStringLiteral("Stacja 2");
            fields.emplace_back(frame->ECzynnosci, station + QStringLiteral(" – czynności"));
            fields.emplace_back(frame->EStPrzejsciaNazwa, station + QStringLiteral(" – stacja przejścia"));
            fields.emplace_back(frame->EStPrzejsciaKm, station + QStringLiteral(" – km do stacji przejścia"));
        }
        return fields;
    }
};

TEST_F(ResultFieldsAccessibleTest, ReadOnlyFieldsAreReadOnlyAndCarryTheirNameAndText)
{
    for (const bool real : {false, true}) {
        SCOPED_TRACE(real ? "real-distance page" : "minimal-distance page");
        std::unique_ptr<TFrOdleglosci> page;
        if (real)
            page = std::make_unique<TFrOdlegloscRzeczywista>(Context(), &Window);
        else
            page = std::make_unique<TFrOdlegloscMinimalna>(Context(), &Window);
        Layout->addWidget(page.get());
        page->SetStationsList(Stations());
        QApplication::processEvents();
        // Koło (a transition station's km shown) and Łowicz: every field has a text.
        TypeInto(page->FrStacja1->NENumer, "031102");
        TypeInto(page->FrStacja2->NENumer, "032101");
        ASSERT_NE(page->FrStacja2->StationId(), 0);
        int withText = 0;
        for (const auto &[field, name] : ReadOnlyFields(page.get())) {
            SCOPED_TRACE(name.toStdString());
            QAccessibleInterface *said = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(said, nullptr);
            EXPECT_TRUE(said->state().readOnly);
            EXPECT_FALSE(said->state().editable);
            EXPECT_EQ(said->text(QAccessible::Name), name);
            EXPECT_EQ(said->text(QAccessible::Value), field->text());
            ASSERT_NE(said->textInterface(), nullptr);
            EXPECT_EQ(said->textInterface()->text(0, said->textInterface()->characterCount()), field->text());
            withText += field->text().isEmpty() ? 0 : 1;
        }
        EXPECT_GE(withText, real ? 4 : 6) << "the result and the stations' activities are shown";
    }
}

} // namespace
