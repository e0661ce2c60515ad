#include "TestSupport.h"

#include <QProcess>

void DataDirTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_oldHome = qgetenv("QUARRIN_HOME");
    qputenv("QUARRIN_HOME", m_dir.path().toUtf8());
}

void DataDirTest::TearDown()
{
    if (m_oldHome.isEmpty())
        qunsetenv("QUARRIN_HOME");
    else
        qputenv("QUARRIN_HOME", m_oldHome);
}

QString DataDirTest::path(const QString &name) const
{
    return m_dir.path() + QLatin1Char('/') + name;
}

MsgResult RecordingNotifier::show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons)
{
    shown.append({text, title, icon, buttons});
    if (!answers.isEmpty())
        return answers.takeFirst();
    switch (buttons) {
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel:
        return MsgResult::Yes;
    case MsgButtons::RetryCancel:
        return MsgResult::Retry;
    case MsgButtons::AbortRetryIgnore:
        return MsgResult::Abort;
    default:
        return MsgResult::Ok;
    }
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(QUARRIN_FIXTURES) + QLatin1Char('/') + name;
}

QString runProgram(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}
