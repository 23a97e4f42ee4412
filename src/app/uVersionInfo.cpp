/*
 * Builds the program's own version block once, from the texts the build defines, and returns that
 * one instance on every call.
 */
#include "uVersionInfo.h"

#include "DysVersionBlock.h"

const TVersionInfo &TVersionInfo::Program()
{
    static const TVersionInfo info(TValues{
        {QStringLiteral("FileDescription"), QString::fromUtf8(DYS_FILE_DESCRIPTION)},
        {QStringLiteral("FileVersion"), QString::fromUtf8(DYS_FILE_VERSION)},
        {QStringLiteral("Authors"), QString::fromUtf8(DYS_AUTHORS)},
    });
    return info;
}
