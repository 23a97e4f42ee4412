#pragma once
// Shared pieces of the grid tests: a small filtered record list, its model, a sort frame
// over it, and helpers that render a widget offscreen and look at its pixels.

#include "MvSelectData.h"
#include "SelectListModel.h"
#include "uFrSortGrid.h"

#include <QApplication>
#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QObject>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <ostream>
#include <optional>
#include <vector>

namespace GridTest {

class TRecord : public TFilterData {
public:
    MV_CLASS_NAME(TRecord)
    TRecord() = default;
    TRecord(QString AName, int ANumber, quint16 ASelectType = 0)
        : Name(std::move(AName)), Number(ANumber), Type(ASelectType)
    {
    }
    quint16 SelectType(int, int) const override { return Type; }
    QString Name;
    int Number = 0;
    quint16 Type = 0;
};

class TRecordList : public TFilterList {
public:
    MV_CLASS_NAME(TRecordList)
    TRecord *Record(int AIndex) const { return static_cast<TRecord *>(Items(AIndex)); }

protected:
    TPersistent *NewItem() const override { return new TRecord; }
};

// The records as rows. Columns: 0 name, 1 number, 2 nothing; the record's type as the
// grid's roles: 1 and 2 the sides, 3 a closed station.
class TRecordModel : public SelectListModel {
    Q_OBJECT
public:
    using SelectListModel::SelectListModel;

protected:
    QVariant ItemData(const TPersistent *AItem, int AColumn, int ARole) const override
    {
        const auto *record = static_cast<const TRecord *>(AItem);
        switch (ARole) {
        case Qt::DisplayRole:
            return AColumn == 0 ? record->Name : AColumn == 1 ? QString::number(record->Number) : QString();
        case GridTableModel::SideRole:
            return record->Type == 1 || record->Type == 2 ? int(record->Type) : 0;
        case GridTableModel::ClosedRole:
            return record->Type == 3;
        default:
            return {};
        }
    }
};

// A sort frame over the records; column 2 is not sortable. Sorting re-orders the list itself.
class TRecordFrame : public TFrSortGrid {
    Q_OBJECT
public:
    explicit TRecordFrame(QWidget *AOwner = nullptr) : TFrSortGrid(AOwner)
    {
        FRecords = new TRecordModel(this);
        SetModel(FRecords);
        SetColumns({{QStringLiteral("Nazwa"), {}, {}, true},
                    {QStringLiteral("Numer"), {}, QStringLiteral("000000")},
                    {QStringLiteral("Uwagi"), {}, QStringLiteral("Uwagi do stacji")}});
    }

    TRecordModel *Model() const { return FRecords; }
    // The list binding of the model, with the frame keeping the current cell.
    void SetDataList(std::unique_ptr<TSelectList> AList)
    {
        RebuildRows([&] { FRecords->SetDataList(std::move(AList)); });
    }
    void AttachDataList(TSelectList *AList)
    {
        RebuildRows([&] { FRecords->AttachDataList(AList); });
    }
    void RefreshData()
    {
        RebuildRows([this] { FRecords->RefreshRows(); });
    }
    void ClearData()
    {
        RebuildRows([this] { FRecords->ClearRows(); });
    }
    TPersistent *ItemAt(int ARow) const { return FRecords->ItemAt(ARow); }
    int RowOfItem(int AIndex) const { return FRecords->RowOfItem(AIndex); }

    int ApplySortCount = 0;
    using TFrSortGrid::CanSortBy;
    using TFrSortGrid::SetColumns;

protected:
    bool CanSortBy(int AColumn, bool) override { return AColumn != 2; }
    void ApplySort() override
    {
        ++ApplySortCount;
        auto *list = static_cast<TRecordList *>(FRecords->DataList());
        if (!list)
            return;
        const int column = SortedCol();
        const bool ascending = SortedAsc();
        list->Sort([column, ascending](TObject *a, TObject *b) {
            const auto *x = static_cast<TRecord *>(a);
            const auto *y = static_cast<TRecord *>(b);
            int order = column == 1 ? (x->Number > y->Number) - (x->Number < y->Number) : QString::compare(x->Name, y->Name);
            return ascending ? order : -order;
        });
        RefreshData();
    }

private:
    TRecordModel *FRecords = nullptr;
};

inline TRecordList *MakeList(int ACount)
{
    auto *list = new TRecordList;
    for (int i = 0; i < ACount; ++i)
        list->Add(new TRecord(QStringLiteral("Stacja %1").arg(i, 4, 10, QLatin1Char('0')), 1000 + i));
    return list;
}

// Shows a top-level widget and gives AFocus the keyboard focus (offscreen platform).
inline void ShowFocused(QWidget *AWindow, QWidget *AFocus)
{
    AWindow->show();
    AWindow->activateWindow();
    (void)QTest::qWaitForWindowActive(AWindow);
    AFocus->setFocus();
    QCoreApplication::processEvents();
}

inline QImage Render(QWidget *AWidget)
{
    return AWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QColor Pixel(const QImage &AImage, int X, int Y)
{
    return QColor(AImage.pixel(X, Y));
}

inline bool Near(const QColor &A, const QColor &B, int ATolerance = 0)
{
    return std::abs(A.red() - B.red()) <= ATolerance && std::abs(A.green() - B.green()) <= ATolerance
           && std::abs(A.blue() - B.blue()) <= ATolerance;
}

// Bounding box of the pixels in ARect that differ clearly from ABackground: the ink of the
// text drawn there. Empty when there is none.
inline QRect InkBox(const QImage &AImage, const QRect &ARect, const QColor &ABackground)
{
    QRect box;
    for (int y = ARect.top(); y <= ARect.bottom(); ++y)
        for (int x = ARect.left(); x <= ARect.right(); ++x)
            if (!Near(Pixel(AImage, x, y), ABackground, 60))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts events of one type that reach a widget.
class TEventCounter : public QObject {
    Q_OBJECT
public:
    TEventCounter(QObject *ATarget, QEvent::Type AType) : FType(AType) { ATarget->installEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *AEvent) override
    {
        if (AEvent->type() == FType)
            ++Count;
        return false;
    }

private:
    QEvent::Type FType;
};

} // namespace GridTest

// Readable colours in test failure messages.
inline void PrintTo(const QColor &AColor, std::ostream *AOut)
{
    *AOut << "rgb(" << AColor.red() << ", " << AColor.green() << ", " << AColor.blue() << ")";
}
