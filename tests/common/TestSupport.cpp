/*
 * Test helpers: a fixture pointing QUARRIN_HOME at a temporary folder, a notifier that records
 * boxes and answers from a script, file-mode and process helpers, and two guards that change
 * process state while they live, one dropping CAP_DAC_OVERRIDE, one lowering the soft file-size
 * limit.
 */
#include "TestSupport.h"

#include <QFile>
#include <QProcess>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

void DataDirTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_oldHome = qgetenv("QUARRIN_HOME");
    qputenv("QUARRIN_HOME", m_dir.path().toUtf8());
}

void DataDirTest::TearDown()
{
    // qgetenv gives an empty array both for an unset variable and an empty one, so an empty former
    // value is restored as unset.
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
    // Scripted answers are used front first; once none are left, the result follows the buttons:
    // Yes, Retry, Abort, otherwise Ok.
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

int fileMode(const QString &path)
{
    struct stat info {
    };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    // Masking with 07777 drops the file-type bits and keeps permissions plus setuid, setgid and
    // sticky: a plain file with st_mode 0100644 gives 0644.
    return static_cast<int>(info.st_mode & 07777);
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(QUARRIN_FIXTURES) + QLatin1Char('/') + name;
}

QString runProgram(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    // A run still going after 60 seconds counts as failed, like a nonzero exit.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("(%1 failed: %2)").arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace
{

// This thread's capability to write past the permission bits: on or off; false
// when it could not be read or changed.
bool fileOverride(bool *had, const bool *set)
{
    // Pid 0 addresses the calling thread; CAP_DAC_OVERRIDE lies in the first 32-bit word, so only
    // data[0].effective changes and permitted stays, letting the bit be raised again.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    const unsigned bit = 1u << CAP_DAC_OVERRIDE;
    if (had)
        *had = (data[0].effective & bit) != 0;
    if (!set)
        return true;
    data[0].effective = *set ? data[0].effective | bit : data[0].effective & ~bit;
    return ::syscall(SYS_capset, &header, data) == 0;
}

} // namespace

ReadOnlyMeansReadOnly::ReadOnlyMeansReadOnly()
{
    bool had = false;
    const bool off = false;
    // m_setAside records whether the bit was held and then dropped, so the destructor raises only
    // what it removed.
    if (fileOverride(&had, nullptr) && had)
        m_setAside = fileOverride(nullptr, &off);
}

ReadOnlyMeansReadOnly::~ReadOnlyMeansReadOnly()
{
    const bool on = true;
    if (m_setAside)
        fileOverride(nullptr, &on);
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    // The signal would end the process; the write's error is what is tested.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_soft = limit.rlim_cur;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit{};
    // Only the soft limit is restored, the hard limit read back is kept, and the signal handler is
    // restored even when no limit was set.
    if (m_set && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
        limit.rlim_cur = m_soft;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::signal(SIGXFSZ, m_signal);
}
