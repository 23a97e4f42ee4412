#include "uMainPages.h"

#include "uWOTData.h"

#include <QLabel>
#include <QVBoxLayout>

// Stand-ins for pages this build does not have yet: they say so and keep the window whole.
namespace {

QWidget *MissingPageWidget(const QString &ATitle)
{
    auto *widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    auto *label = new QLabel(QStringLiteral("Strona „%1” nie jest dostępna w tej wersji programu.").arg(ATitle), widget);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    layout->addWidget(label);
    return widget;
}

class TMissingStationsPage : public TStationsPageSlot {
public:
    QWidget *Widget() override
    {
        if (!FWidget)
            FWidget = MissingPageWidget(QStringLiteral("Stacje WOT"));
        return FWidget;
    }
    void SetStationsList(TWOTStationsList *AList) override
    {
        FList = AList;
        if (OnDataChanged)
            OnDataChanged(this);
    }
    int SelectedId() const override { return 0; }
    int FilteredCount() const override { return FList ? FList->FilteredCount() : 0; }
    void FocusGrid() override {}

private:
    QWidget *FWidget = nullptr;
    TWOTStationsList *FList = nullptr;
};

class TMissingDistancePage : public TDistancePageSlot {
public:
    explicit TMissingDistancePage(QString ATitle) : FTitle(std::move(ATitle)) {}
    QWidget *Widget() override
    {
        if (!FWidget)
            FWidget = MissingPageWidget(FTitle);
        return FWidget;
    }
    void SetStationsList(TWOTStationsList *) override {}
    void FrameEnter() override {}
    int StationId(int AFrame) const override { return FIds[AFrame == 2 ? 1 : 0]; }
    void SetStationId(int AFrame, int AId) override { FIds[AFrame == 2 ? 1 : 0] = AId; }
    void ComputeDistances() override {}

private:
    QString FTitle;
    QWidget *FWidget = nullptr;
    int FIds[2] = {0, 0};
};

} // namespace

TMainPages CreateProgramPages(TDMMain &, TDMWOT &)
{
    TMainPages pages;
    pages.Stations = std::make_unique<TMissingStationsPage>();
    pages.Minimal = std::make_unique<TMissingDistancePage>(QStringLiteral("Odległość minimalna"));
    pages.Real = std::make_unique<TMissingDistancePage>(QStringLiteral("Odległość rzeczywista"));
    return pages;
}
