#include "DysArguments.h"

QString DysArgumentRefusal(const QList<QCommandLineOption> &AOptions, const QStringList &AArguments)
{
    const auto find = [&AOptions](const QString &AName) -> const QCommandLineOption * {
        for (const QCommandLineOption &option : AOptions) {
            if (option.names().contains(AName))
                return &option;
        }
        return nullptr;
    };
    // The arguments are walked as the parser walks them, so that the one named is the first
    // it stumbled on, and an option's value is never taken for an option.
    for (qsizetype i = 1; i < AArguments.size(); ++i) {
        const QString &arg = AArguments[i];
        if (arg == QLatin1String("--"))
            return {}; // the rest is positional
        if (!arg.startsWith(u'-') || arg.size() == 1)
            continue;
        const bool inlineValue = arg.contains(u'=');
        const QString spelled = arg.section(u'=', 0, 0);
        const QCommandLineOption *option = find(spelled.mid(spelled.startsWith(QLatin1String("--")) ? 2 : 1));
        if (!option)
            return QStringLiteral("Nieznana opcja: %1").arg(spelled);
        if (option->valueName().isEmpty()) {
            if (inlineValue)
                return QStringLiteral("Opcja %1 nie przyjmuje wartości.").arg(spelled);
        } else if (!inlineValue) {
            if (i + 1 >= AArguments.size())
                return QStringLiteral("Brak wartości opcji %1.").arg(spelled);
            ++i;
        }
    }
    return {};
}
