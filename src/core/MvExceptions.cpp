#include "MvExceptions.h"
#include "MvPlRes.h"

QString Format(const QString &AFormat, std::initializer_list<QVariant> AArgs)
{
    QString result;
    result.reserve(AFormat.size() + 16);
    auto arg = AArgs.begin();
    const qsizetype n = AFormat.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = AFormat.at(i);
        if (c != u'%' || i + 1 >= n) {
            result += c;
            continue;
        }
        if (AFormat.at(i + 1) == u'%') {
            result += u'%';
            ++i;
            continue;
        }
        // %[.precision](d|s)
        qsizetype j = i + 1;
        int precision = -1;
        if (AFormat.at(j) == u'.') {
            ++j;
            precision = 0;
            while (j < n && AFormat.at(j).isDigit())
                precision = precision * 10 + AFormat.at(j++).digitValue();
        }
        if (j >= n || (AFormat.at(j) != u'd' && AFormat.at(j) != u's') || arg == AArgs.end()) {
            result += c;
            continue;
        }
        if (AFormat.at(j) == u'd') {
            const qlonglong v = arg->toLongLong();
            QString digits = QString::number(v < 0 ? -v : v);
            if (precision > digits.size())
                digits = QString(precision - digits.size(), u'0') + digits;
            result += (v < 0 ? QStringLiteral("-") : QString()) + digits;
        } else {
            QString s = arg->toString();
            if (precision >= 0)
                s.truncate(precision);
            result += s;
        }
        ++arg;
        i = j;
    }
    return result;
}

Exception::Exception(QString AMessage)
{
    SetMessage(AMessage);
}

Exception::Exception(const QString &AFormat, std::initializer_list<QVariant> AArgs)
    : Exception(Format(AFormat, AArgs))
{
}

EAssignError::EAssignError(QString ASourceClass, QString ATargetClass)
    : EConvertError(QString::fromUtf8(MvPlRes::SAssignError).arg(ASourceClass, ATargetClass)),
      FSourceClass(std::move(ASourceClass)), FTargetClass(std::move(ATargetClass))
{
}

void Exception::SetMessage(const QString &AMessage)
{
    FMessage = AMessage;
    FUtf8 = AMessage.toUtf8();
}
