#pragma once

#include "Notifier.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

// Failure messages show texts as texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// A fresh data folder for one test: QUARRIN_HOME points at it while the
// fixture lives.
class DataDirTest : public ::testing::Test
{
  protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString &name) const;

    QTemporaryDir m_dir;
    QByteArray m_oldHome;
};

// Records every message box and answers with scripted results (Ok, Yes... by default
// the first button of the box).
class RecordingNotifier : public Notifier
{
  public:
    struct Shown {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
    };

    RecordingNotifier() { Msg::setNotifier(this); }
    ~RecordingNotifier() override { Msg::setNotifier(nullptr); }

    MsgResult show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons) override;

    QList<Shown> shown;
    QList<MsgResult> answers; // taken from the front; empty means the first button
};

// For the tests with windows only (WidgetSupport.cpp):
// answers the next modal window once it is shown: `answer` gets it.
void answerNextModal(std::function<void(QWidget *)> answer);
// A left click (press and release) in the middle of the widget.
void clickCentre(QWidget *w);
// The same at a point of the widget.
void clickAt(QWidget *w, const QPointF &at);
// Characters typed into the widget, one key each, and the Enter key.
void typeKeys(QWidget *w, const QString &text);
void pressEnter(QWidget *w);

// While it lives, the calling thread may write only what a file's permission
// bits allow, as any user but root: a read-only file is read-only for it even
// when the tests run as root (root's override of the bits is set aside).
class ReadOnlyMeansReadOnly
{
  public:
    ReadOnlyMeansReadOnly();
    ~ReadOnlyMeansReadOnly();
    ReadOnlyMeansReadOnly(const ReadOnlyMeansReadOnly &) = delete;
    ReadOnlyMeansReadOnly &operator=(const ReadOnlyMeansReadOnly &) = delete;

  private:
    bool m_setAside = false;
};

// While it lives, no file of this process grows past `bytes`: a write beyond
// fails as on a full disk (with EFBIG, as any user, in any folder).
class FileSizeLimit
{
  public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    bool m_set = false;
    unsigned long long m_soft = 0;
    void (*m_signal)(int) = nullptr;
};

// The permission bits of a file or folder (not of what a link points to),
// as `ls -l` reads them: 0600 is the owner's only. -1 when it is not there.
int fileMode(const QString &path);

// The fixtures folder of the source tree.
QString fixturePath(const QString &name);

// What a program (pdfinfo, pdftotext...) writes, run to its end; a text
// saying so when it fails.
QString runProgram(const QString &program, const QStringList &args);
