#pragma once
// The program's exception classes and the message formatter they are built with.
//
// Every failure is an exception carrying a Polish message (the copy error "Cannot assign a
// %s to a %s" keeps the platform's English wording; the window layer shows it in Polish).

#include <QString>
#include <QVariant>
#include <exception>
#include <initializer_list>

// Fills a message format with arguments, as the messages are written: "%d" an integer,
// "%s" a text, "%.6d" an integer zero-padded to six digits (more digits are kept),
// "%%" a percent sign. Arguments are used in order; a missing one leaves the placeholder.
QString Format(const QString &AFormat, std::initializer_list<QVariant> AArgs);

// The base of every exception the program raises.
class Exception : public std::exception {
public:
    explicit Exception(QString AMessage);
    Exception(const QString &AFormat, std::initializer_list<QVariant> AArgs);
    ~Exception() override = default;

    const QString &Message() const { return FMessage; }
    void SetMessage(const QString &AMessage);
    virtual QString ClassName() const { return QStringLiteral("Exception"); }
    const char *what() const noexcept override { return FUtf8.constData(); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

#define MV_EXCEPTION_CLASS(Name, Base)                                                   \
    class Name : public Base {                                                           \
    public:                                                                              \
        using Base::Base;                                                                \
        QString ClassName() const override { return QStringLiteral(#Name); }             \
    };

// The kit's general exception: data errors while reading, start-up database messages,
// refusals of the user interface.
MV_EXCEPTION_CLASS(MvException, Exception)
// A text that is not a number or date, or an assignment between incompatible objects.
MV_EXCEPTION_CLASS(EConvertError, Exception)
// An object used as a class it is not.
MV_EXCEPTION_CLASS(EInvalidCast, Exception)
// An index outside a list.
MV_EXCEPTION_CLASS(EListError, Exception)
// A value outside its allowed range.
MV_EXCEPTION_CLASS(ERangeError, Exception)
// A station identifier that is not in a station list.
MV_EXCEPTION_CLASS(EStationNotFound, Exception)
