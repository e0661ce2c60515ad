#pragma once

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QUuid>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>

// German number rules ("," for decimals) for the C library and for Qt's default
// locale while it lives, so that a test shows that nothing read or written
// depends on the machine's locale. A system without the German locale gets it
// compiled once into the temporary folder (localedef of the locales package).
class CommaDecimalLocale
{
  public:
    CommaDecimalLocale() : m_oldQt(QLocale())
    {
        if (const char *old = std::setlocale(LC_ALL, nullptr))
            m_oldC = old;
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && compiledLocaleDir()) {
            ::setenv("LOCPATH", compiledLocaleDir()->c_str(), 1);
            m_locPath = true;
            std::setlocale(LC_ALL, "de_DE.UTF-8");
        }
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaDecimalLocale()
    {
        if (m_locPath)
            ::unsetenv("LOCPATH");
        std::setlocale(LC_ALL, m_oldC.c_str());
        QLocale::setDefault(m_oldQt);
    }
    CommaDecimalLocale(const CommaDecimalLocale &) = delete;
    CommaDecimalLocale &operator=(const CommaDecimalLocale &) = delete;

    // True when the C library now really writes "," for decimals.
    bool active() const { return std::string(std::localeconv()->decimal_point) == ","; }

  private:
    static const std::string *compiledLocaleDir()
    {
        static const std::string dir = [] {
            const QString base = QDir::tempPath() + QStringLiteral("/quarrin-locale-%1").arg(::getuid());
            if (QFileInfo::exists(base + QStringLiteral("/de_DE.UTF-8/LC_NUMERIC")))
                return base.toStdString();
            // Built aside and renamed, as parallel tests may race for it.
            const QString part = base + QLatin1Char('.') + QUuid::createUuid().toString(QUuid::Id128);
            QDir().mkpath(part);
            const int rc = QProcess::execute(QStringLiteral("localedef"),
                                             {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                                              QStringLiteral("UTF-8"), part + QStringLiteral("/de_DE.UTF-8")});
            if (rc != 0 || !QDir().rename(part, base))
                QDir(part).removeRecursively();
            return base.toStdString();
        }();
        return &dir;
    }

    QLocale m_oldQt;
    std::string m_oldC = "C";
    bool m_locPath = false;
};

// The machine locales a study must read and show the same under: the C
// library's own, US English, and German (CommaDecimalLocale), set while it
// lives.
class MachineLocale
{
  public:
    enum Kind { C, English, German };
    static constexpr Kind all[] = {C, English, German};

    explicit MachineLocale(Kind kind) : m_oldQt(QLocale())
    {
        if (kind == German)
            m_german.emplace();
        else
            QLocale::setDefault(kind == C ? QLocale::c() : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~MachineLocale()
    {
        m_german.reset();
        QLocale::setDefault(m_oldQt);
    }
    MachineLocale(const MachineLocale &) = delete;
    MachineLocale &operator=(const MachineLocale &) = delete;

    static const char *name(Kind kind) { return kind == C ? "C" : kind == English ? "en_US" : "de_DE"; }

  private:
    QLocale m_oldQt;
    std::optional<CommaDecimalLocale> m_german;
};
