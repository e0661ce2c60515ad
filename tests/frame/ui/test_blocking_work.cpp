#include "BlockingWork.h"
#include "WidgetEvents.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// A window as the program's windows are: a box, a button, a close that counts.
class Window : public QWidget
{
  public:
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        box = new QLineEdit(this);
        button = new QPushButton(QStringLiteral("Go"), this);
        layout->addWidget(box);
        layout->addWidget(button);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        show();
    }
    QLineEdit *box;
    QPushButton *button;
    int clicks = 0;
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        event->accept();
    }
};

void type(QWidget *w, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

TEST(BlockingWork, WindowsOpenBeforeTheWorkTakeNoInputAndCloseAfterIt)
{
    Window before;
    Window marked;
    EXPECT_FALSE(BlockingWork::running());
    {
        const BlockingWork outer;
        EXPECT_TRUE(BlockingWork::running());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        BlockingWork::allowInput(marked.button);
        Window during; // the operation's own window, a prompt for example

        click(before.button);
        type(before.box, QStringLiteral("x"));
        click(marked.button);
        click(during.button);
        type(during.box, QStringLiteral("y"));
        EXPECT_EQ(before.clicks, 0);
        EXPECT_EQ(before.box->text(), QString());
        EXPECT_EQ(marked.clicks, 1);
        EXPECT_EQ(during.clicks, 1);
        EXPECT_EQ(during.box->text(), QStringLiteral("y"));

        // Asked twice, carried out once, and not before the outermost work ends.
        EXPECT_FALSE(before.close());
        EXPECT_FALSE(before.close());
        {
            const BlockingWork inner;
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(before.isVisible());
        EXPECT_EQ(before.closes, 0);
        EXPECT_TRUE(during.close());
    }
    EXPECT_FALSE(BlockingWork::running());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(before.isVisible());
    QCoreApplication::processEvents();
    EXPECT_FALSE(before.isVisible());
    EXPECT_EQ(before.closes, 1);
    EXPECT_TRUE(marked.isVisible());

    // Afterwards everything works again.
    click(marked.button);
    type(marked.box, QStringLiteral("z"));
    EXPECT_EQ(marked.clicks, 2);
    EXPECT_EQ(marked.box->text(), QStringLiteral("z"));
}

// A window closed for good while the work ran is not touched afterwards (the
// sanitizers watch).
TEST(BlockingWork, AWindowGoneMeanwhileIsLeftAlone)
{
    auto gone = std::make_unique<Window>();
    {
        const BlockingWork work;
        EXPECT_FALSE(gone->close());
        gone.reset();
    }
    QCoreApplication::processEvents();
}

// A close kept during the work waits for the outermost event loop: not in the
// loop of a message the operation shows after its work, nor while that loop
// unwinds; and a close asked while a modal window is up waits for it too,
// instead of being lost.
TEST(BlockingWork, KeptClosesWaitForTheOutermostLoop)
{
    Window main;
    Window other;
    {
        const BlockingWork work;
        EXPECT_FALSE(main.close());
    }
    QDialog box;
    QList<bool> seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] { seen << main.isVisible(); });
    look.start(5);
    QTimer::singleShot(100, &box, [&] {
        EXPECT_FALSE(other.close());
        EXPECT_TRUE(other.isVisible());
        box.accept();
    });
    box.exec();
    look.stop();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_FALSE(seen.contains(false));
    EXPECT_EQ(main.closes, 0);
    EXPECT_EQ(other.closes, 0);
    EXPECT_TRUE(waitFor([&] { return !main.isVisible() && !other.isVisible(); }));
    EXPECT_EQ(main.closes, 1);
    EXPECT_EQ(other.closes, 1);
}

} // namespace
