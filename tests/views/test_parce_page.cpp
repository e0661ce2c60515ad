/*
 * Tests clsParcePage, which renders a template, looked up by key, into a static HTML file under
 * companyviews. It runs the template's SCRIPT elements and keeps only what document.write
 * produces. The fixture gives each test a data directory holding a copy of a study's Company.txt,
 * and builds renderers that look in the test's own table of templates (by upper-cased key) before
 * falling back to the program's. Each test renders a key and compares the written file byte for
 * byte. A failure must leave that file empty and log one warning naming the key, the source, the
 * line and the reason; every rendering rereads its sources in a fresh engine.
 */
#include "ScriptError.h"
#include "TestSupport.h"
#include "clsParcePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace
{

// Collects the program's warnings while it lives.
class WarningLog
{
  public:
    // s_lines is static because the lambda below cannot capture: a message handler is a plain
    // function pointer.
    WarningLog()
    {
        // Clearing is needed because all logs share s_lines; a second log in the same process
        // would otherwise start with the first one's lines.
        s_lines.clear();
        // Every message type is recorded, not only warnings, and the handler in place before is
        // kept so the destructor can put it back.
        m_previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) { s_lines << msg; });
    }
    // After this the lines are no longer collected, but they stay in s_lines until the next
    // WarningLog clears them.
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    QStringList lines() const { return s_lines; }

  private:
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

class ParcePageTest : public DataDirTest
{
  protected:
    // Every test starts with a companyviews directory to write pages into and the normal study's
    // view-data script in it.
    void SetUp() override
    {
        DataDirTest::SetUp();
        // QFile::copy does not create missing directories, so the directory must exist before
        // useCompany copies into it.
        QDir().mkpath(path(QStringLiteral("companyviews")));
        useCompany(QStringLiteral("normal"));
    }
    void useCompany(const QString &fixture)
    {
        // QFile::copy refuses to overwrite an existing file, so without this removal, switching
        // fixtures would fail the ASSERT below.
        QFile::remove(companyTxt());
        ASSERT_TRUE(QFile::copy(fixturePath(QStringLiteral("study/%1/Company.txt").arg(fixture)), companyTxt()));
    }
    void writeCompanyTxt(const QByteArray &text)
    {
        QFile f(companyTxt());
        // Truncate keeps a shorter text from leaving the tail of the earlier file behind it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QString companyTxt() const { return path(QStringLiteral("companyviews/Company.txt")); }
    // A page that was never written reads as "<missing>", so it cannot be mistaken for one written
    // empty, which reads as an empty array.
    QByteArray page(const QString &file) const
    {
        QFile f(path(QStringLiteral("companyviews/") + file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // A renderer whose templates are `templates`, then the program's own.
    clsParcePage renderer()
    {
        // The lambda captures this, so templates inserted after a renderer is made are still seen
        // by it. The key is upper-cased, so an SRC of "summary_script.txt" finds the entry
        // "SUMMARY_SCRIPT.TXT".
        return clsParcePage([this](const QString &key) {
            const auto it = templates.constFind(key.toUpper());
            return it != templates.constEnd() ? it.value() : clsParcePage::getTemplateText(key);
        });
    }
    // Keys must be stored upper-case, since the renderer's lookup upper-cases the key it is given.
    QHash<QString, QString> templates;
};

struct PageCase {
    const char *name;
    const char *templateText;
    const char *page;
};

TEST_F(ParcePageTest, TemplatesBecomeStaticPages)
{
    // These two templates are reached only through the SRC attributes in the cases below, in lower
    // case.
    templates.insert(QStringLiteral("INC.TXT"), QStringLiteral("incValue = 7"));
    templates.insert(QStringLiteral("SUMMARY_SCRIPT.TXT"),
                     QStringLiteral("Function summaryItem(text)\r\n summaryItem = \"<li>\" & text & \"</li>\"\r\n"
                                    "End Function\r\n"));
    // Elements whose LANGUAGE is VBScript stay in the page as an empty element followed by CRLF;
    // other elements vanish, leaving only what they wrote.
    const PageCase cases[] = {
        {"no script", "<html>\r\n<body>plain &amp; <b>bold</b></body>\r\n</html>\r\n",
         "<html>\r\n<body>plain &amp; <b>bold</b></body>\r\n</html>\r\n"},
        {"a write between texts", "before<SCRIPT>document.write 1+1</SCRIPT>after", "before2after"},
        {"a VBScript element runs and leaves an empty element",
         "<SCRIPT LANGUAGE=VBScript>x = 5</SCRIPT>|<SCRIPT>document.write(x)</SCRIPT>",
         "<SCRIPT LANGUAGE=VBScript></SCRIPT>\r\n|5"},
        {"only the text after document.write runs", "[<SCRIPT>x = 5 : document.write(x)</SCRIPT>]", "[]"},
        {"tags and document.write in any case",
         "<Script>Document.Write(\"a\")</script><SCRIPT>DOCUMENT.WRITE \"b\"</SCRIPT><script>document.write(\"c\")"
         "</Script>",
         "abc"},
        {"an SRC is added before the body",
         "<SCRIPT language=\"VBScript\" SRC=\"inc.txt\">document.write(incValue)</SCRIPT>",
         "<SCRIPT LANGUAGE=VBScript></SCRIPT>\r\n7"},
        {"the summary script's procedures",
         "<ul><SCRIPT SRC=\"summary_script.txt\"></SCRIPT><SCRIPT>document.write(summaryItem(\"Check\"))</SCRIPT></ul>",
         "<ul><li>Check</li></ul>"},
        {"a write inside a comment lands in it", "<!-- <SCRIPT>document.write(1)</SCRIPT> -->", "<!-- 1 -->"},
        {"procedures stay for later elements",
         "<SCRIPT>\r\nFunction twice(n)\r\n twice = n * 2\r\nEnd Function\r\n</SCRIPT>="
         "<SCRIPT>document.write(twice(21))</SCRIPT>",
         "=42"},
        {"the view-data script, its name encoded",
         "<SCRIPT LANGUAGE=VBScript SRC=\"Company.txt\"></SCRIPT><h1><SCRIPT>document.write(HTMLEncode(company.cname))"
         "</SCRIPT> (<SCRIPT>document.write company.ticker</SCRIPT>)</h1>",
         "<SCRIPT LANGUAGE=VBScript></SCRIPT>\r\n<h1>Northwind Rail &amp; Steel Co (NRML)</h1>"},
        {"text beyond ASCII is written as it is",
         "<p>Mood \xe2\x80\x94 <SCRIPT>document.write(\"\xc3\xa9t\xc3\xa9\")</SCRIPT></p>",
         "<p>Mood \xe2\x80\x94 \xc3\xa9t\xc3\xa9</p>"},
        // Failures: the whole page is empty.
        {"a script without its end", "a<SCRIPT>document.write(1)", ""},
        {"an SRC without its closing quote", "<SCRIPT SRC=\"Company.txt></SCRIPT>", ""},
        {"an SRC of an unknown key", "<SCRIPT SRC=\"nowhere.txt\"></SCRIPT>x", ""},
        {"a syntax error in a procedure", "<SCRIPT>\r\nFunction f\r\n If 1 Then\r\nEnd Function\r\n</SCRIPT>x", ""},
        {"a failing write", "a<SCRIPT>document.write(1 / 0)</SCRIPT>", ""},
        {"a written Null", "a<SCRIPT>document.write(Null)</SCRIPT>", ""},
        {"an unknown property", "<SCRIPT SRC=\"Company.txt\"></SCRIPT><SCRIPT>document.write(company.nope)</SCRIPT>",
         ""},
    };
    // QHash::insert replaces MAIN on each pass. A failing case must still overwrite temp.html with
    // nothing, or the previous case's page would remain.
    for (const auto &c : cases) {
        templates.insert(QStringLiteral("MAIN"), QString::fromUtf8(c.templateText));
        renderer().loadPage(QStringLiteral("MAIN"));
        EXPECT_EQ(page(QStringLiteral("temp.html")), QByteArray(c.page)) << c.name;
    }
}

// Only SUMMARY gets its own file, summary.html; MAIN goes to temp.html.
TEST_F(ParcePageTest, PageFileIsChosenByTheExactKey)
{
    templates.insert(QStringLiteral("SUMMARY"), QStringLiteral("summary page"));
    templates.insert(QStringLiteral("MAIN"), QStringLiteral("main page"));
    renderer().loadPage(QStringLiteral("SUMMARY"));
    renderer().loadPage(QStringLiteral("MAIN"));
    EXPECT_EQ(page(QStringLiteral("summary.html")), QByteArray("summary page"));
    EXPECT_EQ(page(QStringLiteral("temp.html")), QByteArray("main page"));
    // The lower-case key still finds the SUMMARY template through the fixture's upper-casing, but
    // the file follows the key exactly, so the page lands in temp.html.
    renderer().loadPage(QStringLiteral("summary"));
    EXPECT_EQ(page(QStringLiteral("temp.html")), QByteArray("summary page"));
    // No page file beyond these two is created for the three renderings.
    EXPECT_EQ(QDir(path(QStringLiteral("companyviews"))).entryList(QDir::Files),
              (QStringList{"Company.txt", "summary.html", "temp.html"}));
}

TEST_F(ParcePageTest, APlantedLinkIsReplacedNotFollowed)
{
    const QString elsewhere = path(QStringLiteral("elsewhere.txt"));
    QFile target(elsewhere);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep");
    target.close();
    // temp.html starts as a symbolic link to a file outside companyviews. Rendering must leave a
    // regular file in its place and the link's target still reading "keep".
    ASSERT_TRUE(QFile::link(elsewhere, path(QStringLiteral("companyviews/temp.html"))));
    templates.insert(QStringLiteral("MAIN"), QStringLiteral("page"));
    renderer().loadPage(QStringLiteral("MAIN"));
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("companyviews/temp.html"))).isSymLink());
    EXPECT_EQ(page(QStringLiteral("temp.html")), QByteArray("page"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("keep"));
}

TEST_F(ParcePageTest, ViewDataScriptFaultsLeaveEmptyPages)
{
    templates.insert(QStringLiteral("MAIN"), QStringLiteral("<SCRIPT LANGUAGE=VBScript SRC=\"Company.txt\"></SCRIPT>"
                                                            "<SCRIPT>document.write(company.ticker)</SCRIPT>"));
    // The first case's ticker has no value, the second lacks End Property and end class, and the
    // third removes the file. Because page() reads an empty array rather than "<missing>",
    // temp.html is still written each time.
    const std::pair<const char *, QByteArray> cases[] = {
        {"not a script", "Class companys\r\nProperty Get ticker\r\n\tticker = \r\nEnd Property\r\nend class\r\n"},
        {"cut short", "Class companys\r\nProperty Get ticker\r\n\tticker = \"X\"\r\n"},
        {"missing", QByteArray()},
    };
    for (const auto &[name, text] : cases) {
        if (text.isNull())
            QFile::remove(companyTxt());
        else
            writeCompanyTxt(text);
        renderer().loadPage(QStringLiteral("MAIN"));
        EXPECT_EQ(page(QStringLiteral("temp.html")), QByteArray()) << name;
    }
}

TEST_F(ParcePageTest, MarkupInANameStaysText)
{
    // Inside the VBScript literal, a doubled quote is one quote, so the name holds "Q" in quotes.
    // The </SCRIPT> in it sits in Company.txt, not in the template, so it ends no element.
    writeCompanyTxt("Class companys\r\nProperty Get cname\r\n\tcname = \"<b>A&B \"\"Q\"\" 'x' </SCRIPT>\"\r\n"
                    "End Property\r\n\r\nend class\r\nDim company\r\nSet company = New companys\r\n");
    templates.insert(QStringLiteral("MAIN"), QStringLiteral("<SCRIPT SRC=\"Company.txt\"></SCRIPT>"
                                                            "<p><SCRIPT>document.write(HTMLEncode(company.cname))"
                                                            "</SCRIPT></p>"));
    renderer().loadPage(QStringLiteral("MAIN"));
    // HTMLEncode escapes <, >, &, the double quote and the single quote, so the name cannot add
    // markup to the page.
    EXPECT_EQ(page(QStringLiteral("temp.html")),
              QByteArray("<p>&lt;b&gt;A&amp;B &quot;Q&quot; &#39;x&#39; &lt;/SCRIPT&gt;</p>"));
}

TEST_F(ParcePageTest, RenderErrorsAreLoggedWithKeyLineAndReason)
{
    templates.insert(QStringLiteral("MAIN"),
                     QStringLiteral("<html>\r\n<SCRIPT SRC=\"Company.txt\"></SCRIPT>\r\n<p>\r\n"
                                    "<SCRIPT>\r\n document.write(format(company.buyPrice, 2))</SCRIPT>"));
    WarningLog log;
    // Each failed rendering adds one line, so the later checks index into the accumulated log.
    renderer().loadPage(QStringLiteral("MAIN"));
    EXPECT_EQ(log.lines(),
              QStringList{QStringLiteral("Page MAIN left empty: MAIN line 5: Unknown procedure 'format'")});

    writeCompanyTxt("Class companys\r\n\r\nProperty Get x\r\n x = 1 +\r\nEnd Property\r\n");
    renderer().loadPage(QStringLiteral("MAIN"));
    // QStringList::value returns an empty string when the index is out of range, so a missing
    // warning fails the comparison instead of crashing.
    EXPECT_EQ(log.lines().value(1), QStringLiteral("Page MAIN left empty: COMPANY.TXT line 4: Expected an expression "
                                                   "but found the end of the line"));
    // A key with no template has no source or line to name, so the reason alone follows the key.
    renderer().loadPage(QStringLiteral("NOPAGE"));
    EXPECT_EQ(log.lines().value(2), QStringLiteral("Page NOPAGE left empty: No template has the key 'NOPAGE'"));
}

TEST_F(ParcePageTest, EachPageStartsFromAFreshEngine)
{
    // The same renderer object is used for both pages, so anything that survived between
    // renderings would have to come from it.
    clsParcePage pages = renderer();
    templates.insert(QStringLiteral("MAIN"), QStringLiteral("<SCRIPT>leftover = \"kept\"</SCRIPT>"));
    pages.loadPage(QStringLiteral("MAIN"));
    templates.insert(QStringLiteral("MAIN"), QStringLiteral("[<SCRIPT>document.write(leftover)</SCRIPT>]"));
    // leftover is not defined in this engine, so the write adds nothing between the brackets.
    pages.loadPage(QStringLiteral("MAIN"));
    EXPECT_EQ(page(QStringLiteral("temp.html")), QByteArray("[]"));
}

// A page is made again from whatever its template and the sources it loads
// read now.
TEST_F(ParcePageTest, EachRenderingFollowsWhatItsSourcesReadNow)
{
    clsParcePage pages = renderer();
    // QUALITY is not SUMMARY, so each rendering lands in temp.html.
    const auto shown = [&] {
        pages.loadPage(QStringLiteral("QUALITY"));
        return page(QStringLiteral("temp.html"));
    };
    templates.insert(QStringLiteral("QUALITY"), QStringLiteral("<SCRIPT SRC=\"Company.txt\"></SCRIPT>"
                                                               "<SCRIPT>document.write(company.ticker)</SCRIPT>"));
    // Rendering twice gives the same page: the first rendering leaves nothing behind that changes
    // the second.
    EXPECT_EQ(shown(), QByteArray("NRML"));
    EXPECT_EQ(shown(), QByteArray("NRML"));
    // Replacing Company.txt under the same renderer changes the page, so the file is read again at
    // each rendering.
    useCompany(QStringLiteral("young"));
    EXPECT_EQ(shown(), QByteArray("TINY"));
    // The SRC "part" finds PART through upper-casing. Changing PART between renderings changes the
    // page, so included templates are not kept either.
    templates.insert(QStringLiteral("QUALITY"), QStringLiteral("<SCRIPT SRC=\"part\"></SCRIPT>"
                                                               "<SCRIPT>document.write(x)</SCRIPT>"));
    templates.insert(QStringLiteral("PART"), QStringLiteral("x = \"a\""));
    EXPECT_EQ(shown(), QByteArray("a"));
    templates.insert(QStringLiteral("PART"), QStringLiteral("x = \"b\""));
    EXPECT_EQ(shown(), QByteArray("b"));
    // The source is loaded but nothing is written, which gives the brackets alone.
    templates.insert(QStringLiteral("QUALITY"), QStringLiteral("<SCRIPT SRC=\"Company.txt\"></SCRIPT>[]"));
    EXPECT_EQ(shown(), QByteArray("[]"));
    QFile::remove(companyTxt());
    EXPECT_EQ(shown(), QByteArray()) << "a source that cannot be read leaves the page empty";
}

TEST_F(ParcePageTest, TemplateTextOfTheViewDataScript)
{
    QFile f(companyTxt());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // For this key the text is the contents of Company.txt, whatever the key's case.
    EXPECT_EQ(clsParcePage::getTemplateText(QStringLiteral("company.txt")), QString::fromUtf8(f.readAll()));
    // The name without its extension is not a template key, so the lookup throws.
    EXPECT_THROW(clsParcePage::getTemplateText(QStringLiteral("Company")), ScriptError);
    // A leading UTF-8 byte-order mark is dropped from the returned text.
    writeCompanyTxt("\xef\xbb\xbf"
                    "Dim company");
    EXPECT_EQ(clsParcePage::getTemplateText(QStringLiteral("COMPANY.TXT")), QStringLiteral("Dim company"));
}

} // namespace
