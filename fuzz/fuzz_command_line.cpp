// The tool's command line: any arguments (the input split at line feeds) are either taken,
// the command being the first argument that is no option, or refused with a Polish reason;
// never anything else. What is taken is taken whole: every argument lands in the command,
// its arguments, or an option.

#include "FuzzSupport.h"

#include "CliCommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *AData, size_t ASize)
{
    const QStringList args = QString::fromUtf8(DysFuzz::Bytes(AData, ASize)).split(u'\n');
    try {
        const TCliCommandLine line = CliParseCommandLine(QStringList{QStringLiteral("dystanser-cli")} + args);
        FuzzCheck(line.Options.Date.isValid(), "no day of calculation");
        FuzzCheck(!(line.Options.Json && line.Options.Csv), "two output forms at once");
        if (line.Command.isEmpty()) {
            FuzzCheck(line.Options.Args.isEmpty(), "arguments without a command");
        } else {
            FuzzCheck(args.contains(line.Command), QStringLiteral("command %1 not given").arg(line.Command));
            // Only after "--" may the command look like an option.
            const bool dashed = line.Command.startsWith(u'-') && line.Command != QLatin1String("-");
            FuzzCheck(!dashed || args.contains(QStringLiteral("--")),
                      QStringLiteral("an option taken for the command: %1").arg(line.Command));
        }
        for (const QString &arg : line.Options.Args)
            FuzzCheck(args.contains(arg), QStringLiteral("argument %1 not given").arg(arg));
        FuzzCheck(line.Options.DBFileName.isEmpty() || !line.Options.DBFileName.trimmed().isEmpty(),
                  "an empty --db taken");
    } catch (const TUsageError &e) {
        FuzzCheck(!e.Message.trimmed().isEmpty(), "a refusal says why");
    }
    return 0;
}
