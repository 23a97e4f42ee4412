/*
 * Sets up a right-aligned read-only line edit and keeps the shown kilometres in an optional beside
 * the text, so the value and the empty state read back without parsing.
 */
#include "KilometreField.h"

#include "ReadOnlyField.h"

#include "NumberText.h"

KilometreField::KilometreField(QWidget *parent) : QLineEdit(parent)
{
    MakeReadOnlyField(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString KilometreField::format(int kilometres) { return groupedNumber(kilometres); }

void KilometreField::setKilometres(int kilometres)
{
    m_kilometres = kilometres;
    setText(format(kilometres));
}

void KilometreField::clearKilometres()
{
    m_kilometres.reset();
    clear();
}
