/*
 * Keeps each message twice, as a QString and as the UTF-8 bytes what() returns; SetMessage updates
 * both together.
 */
#include "MvExceptions.h"
#include "MvPlRes.h"

Exception::Exception(QString AMessage)
{
    SetMessage(AMessage);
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
