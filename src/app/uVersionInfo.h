#pragma once
// The program's version block: named texts such as "FileDescription", "FileVersion" and
// "Authors" (the authors' names, comma-separated). The program's own block is written into
// the build from CMake; a test builds one of its own, for instance without "Authors".

#include <QMap>
#include <QString>

class TVersionInfo {
public:
    using TValues = QMap<QString, QString>;

    TVersionInfo() = default;
    explicit TVersionInfo(TValues AValues) : FValues(std::move(AValues)) {}

    // The block built into this program.
    static const TVersionInfo &Program();

    bool HasKey(const QString &AKey) const { return FValues.contains(AKey); }
    // The text under AKey; empty when the block has no such key.
    QString Value(const QString &AKey) const { return FValues.value(AKey); }

    QString FileDescription() const { return Value(QStringLiteral("FileDescription")); }
    QString FileVersion() const { return Value(QStringLiteral("FileVersion")); }
    QString Authors() const { return Value(QStringLiteral("Authors")); }

private:
    TValues FValues;
};
