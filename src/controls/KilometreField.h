#pragma once
// A read-out of kilometres: a read-only field that shows a whole number of kilometres
// grouped in thousands the Polish way ("1 234", with a no-break space) on every machine,
// right-aligned, or nothing when there is no result.

#include <QLineEdit>
#include <optional>

class KilometreField : public QLineEdit {
    Q_OBJECT
public:
    explicit KilometreField(QWidget *parent = nullptr);

    // The kilometres shown; none while the field is empty.
    std::optional<int> kilometres() const { return m_kilometres; }
    void setKilometres(int kilometres);
    void clearKilometres();

    // The text of a number of kilometres, as the field and the tables show it.
    static QString format(int kilometres);

private:
    std::optional<int> m_kilometres;
};
