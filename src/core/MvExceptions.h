#pragma once
// The program's exception classes. Messages are filled with QString::arg().
//
// Every failure is an exception carrying a Polish message, but one: the copy error
// (EAssignError) keeps the platform's English wording in its message and is known by its
// class, so that the window layer shows it in Polish (MvPlRes::DisplayText).

#include <QString>
#include <exception>

// The base of every exception the program raises.
class Exception : public std::exception {
public:
    explicit Exception(QString AMessage);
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
// An object copied into one of a class that cannot take it (TPersistent::Assign and the
// lists' own Assign): "Cannot assign a nil to a TWOTStationsList". The two class names are
// kept apart, so that the text can be put into another language where it is shown.
class EAssignError : public EConvertError {
public:
    EAssignError(QString ASourceClass, QString ATargetClass);
    QString ClassName() const override { return QStringLiteral("EAssignError"); }
    const QString &SourceClass() const { return FSourceClass; }
    const QString &TargetClass() const { return FTargetClass; }

private:
    QString FSourceClass;
    QString FTargetClass;
};
// An object used as a class it is not.
MV_EXCEPTION_CLASS(EInvalidCast, Exception)
// An index outside a list.
MV_EXCEPTION_CLASS(EListError, Exception)
// A value outside its allowed range.
MV_EXCEPTION_CLASS(ERangeError, Exception)
// A station identifier that is not in a station list.
MV_EXCEPTION_CLASS(EStationNotFound, Exception)
