#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

// A company record of 256 lines for tests: a plausible company unless a test
// changes a line. Years and quarters run from the oldest.
class CvlBuilder
{
  public:
    CvlBuilder()
    {
        m_lines = QStringList(256, QString());
        for (int i = 0; i < 10; ++i) {
            const double grow = 1.0 + 0.1 * i;
            set(i, n(30.0 * grow));             // high
            set(10 + i, n(20.0 * grow));        // low
            set(20 + i, n(1000.0 * grow));      // sales
            set(30 + i, QStringLiteral("35"));  // tax rate
            set(50 + i, n(100.0 * grow));       // net profit
            set(60 + i, n(10.0 * grow));        // book value
            set(70 + i, n(2.0 * grow));         // eps
            set(80 + i, QStringLiteral("0.5")); // dividends
            set(174 + i, QStringLiteral("50")); // shares
        }
        for (int q = 0; q < 8; ++q) {
            set(201 + q, n(500.0 + 10 * q));
            set(209 + q, n(0.5 + 0.01 * q));
        }
        set(92, QStringLiteral("0.52"));
        set(93, QStringLiteral("2004"));
        set(95, QStringLiteral("55.25"));
        set(96, QStringLiteral("31.5"));
        set(97, QStringLiteral("49.5"));
        set(101, QStringLiteral("120"));
        set(225, QStringLiteral("2.5"));
        set(226, QStringLiteral("61.25"));
        set(227, QStringLiteral("51.2"));
        set(228, QStringLiteral("0.12"));
        set(231, QStringLiteral("12"));
        set(235, QStringLiteral("Acme Widgets Inc"));
        set(236, QStringLiteral("ACME"));
        set(237, QStringLiteral("NYSE"));
        set(239, QStringLiteral("3/15/2005"));
        set(240, QStringLiteral("R-17"));
        set(243, QStringLiteral("Machinery"));
        set(245, QStringLiteral("0"));
        set(254, QStringLiteral("12/31/2004"));
        set(255, QStringLiteral("12/31/2004"));
    }

    // A sample company's record as the sample service sends it; all lines
    // empty when the service cannot give it.
    static CvlBuilder sample(const QString &ticker)
    {
        QProcess dump;
        dump.start(QStringLiteral(QUARRIN_PYTHON3),
                   {QStringLiteral(QUARRIN_SAMPLE_SERVICE), QStringLiteral("--dump"), ticker});
        dump.waitForFinished();
        CvlBuilder b;
        b.m_lines = QString::fromUtf8(dump.readAllStandardOutput()).split(QStringLiteral("\r\n"));
        b.lineCount(256);
        return b;
    }

    CvlBuilder &set(int line, const QString &value)
    {
        m_lines[line] = value;
        return *this;
    }
    CvlBuilder &lineCount(int count)
    {
        while (m_lines.size() > count)
            m_lines.removeLast();
        while (m_lines.size() < count)
            m_lines.append(QString());
        return *this;
    }
    QString text(const QString &separator = QStringLiteral("\r\n")) const { return m_lines.join(separator); }
    // Written as the record file that [Data] UseLocal reads (UTF-8).
    bool writeTo(const QString &file) const
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(text().toUtf8()) >= 0;
    }

  private:
    static QString n(double v) { return QString::number(v, 'f', 2); }
    QStringList m_lines;
};
