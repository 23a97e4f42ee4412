/*
 * Lets screen readers read a read-only QLineEdit as selectable text. MakeReadOnlyField makes the
 * edit read-only and tags it with a dynamic property. A factory, installed once, answers Qt's
 * accessibility queries for tagged edits with TReadOnlyFieldAccessible. That interface reports the
 * field's state and forwards the text interface (text, caret, selection) to the edit. An interface
 * Qt made earlier for the edit is deleted, so the next query reaches the factory.
 */
#include "ReadOnlyField.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace {

// Set by MakeReadOnlyField and checked by the factory; only edits with it true get the custom
// interface.
const char *const ReadOnlyFieldProperty = "dysReadOnlyField";

class TReadOnlyFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TReadOnlyFieldAccessible(QLineEdit *AEdit) : QAccessibleWidget(AEdit, QAccessible::EditableText) {}

    QLineEdit *Edit() const { return static_cast<QLineEdit *>(widget()); }

    // Read from the edit on every query, so a later setReadOnly(false) is reported as editable;
    // the text is selectable either way.
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = Edit()->isReadOnly();
        state.editable = !state.readOnly;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text AText) const override
    {
        // The Value role answers the edit's text; every other role is left to QAccessibleWidget.
        return AText == QAccessible::Value ? Edit()->text() : QAccessibleWidget::text(AText);
    }

    void *interface_cast(QAccessible::InterfaceType AType) override
    {
        // The text interface is this object itself.
        if (AType == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(AType);
    }

    // --- the text, its caret and selection, as the edit has them ---------------------------
    void selection(int ASelectionIndex, int *AStart, int *AEnd) const override
    {
        *AStart = *AEnd = 0;
        // Only selection 0 exists; any other index, or no selection, reports 0..0.
        if (ASelectionIndex == 0 && Edit()->hasSelectedText()) {
            *AStart = Edit()->selectionStart();
            *AEnd = Edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int AStart, int AEnd) override { setSelection(0, AStart, AEnd); }
    void removeSelection(int) override { Edit()->deselect(); }
    // Start and end become start and length: (2, 5) selects 3 characters from position 2.
    void setSelection(int, int AStart, int AEnd) override { Edit()->setSelection(AStart, AEnd - AStart); }
    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int APosition) override { Edit()->setCursorPosition(APosition); }
    // The end is exclusive: text(1, 4) of "abcdef" gives "bcd".
    QString text(int AStart, int AEnd) const override { return Edit()->text().mid(AStart, AEnd - AStart); }
    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &APoint) const override
    {
        return Edit()->cursorPositionAt(Edit()->mapFromGlobal(APoint));
    }
    void scrollToSubstring(int, int) override {}
    // One attribute run covering the whole text, with no attributes.
    QString attributes(int, int *AStart, int *AEnd) const override
    {
        *AStart = 0;
        *AEnd = characterCount();
        return {};
    }
};

QAccessibleInterface *ReadOnlyFieldFactory(const QString &AClassName, QObject *AObject)
{
    // Null for every other object, so Qt uses its default interface for it.
    if (AClassName != QLatin1String("QLineEdit") || !AObject->property(ReadOnlyFieldProperty).toBool())
        return nullptr;
    return new TReadOnlyFieldAccessible(static_cast<QLineEdit *>(AObject));
}

} // namespace

void MakeReadOnlyField(QLineEdit *AEdit)
{
    // The factory is installed on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(ReadOnlyFieldFactory);
        return true;
    }();
    (void)installed;
    AEdit->setReadOnly(true);
    AEdit->setProperty(ReadOnlyFieldProperty, true);
    // A screen reader may have asked for the edit already (its creation is announced): the
    // interface Qt made then goes, so that the next question gets this one.
    QAccessibleInterface *current = QAccessible::queryAccessibleInterface(AEdit);
    // An interface that is already a TReadOnlyFieldAccessible is kept.
    if (current && !dynamic_cast<TReadOnlyFieldAccessible *>(current))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(current));
}
