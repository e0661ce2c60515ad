/*
 * Turns a template page into HTML by running its script blocks through a script engine. A block
 * without document.write adds code; a block with it is replaced by the evaluated expression's
 * text; a SRC attribute loads more code through the same source. renderPage keeps each key's last
 * page with every text it read, and returns that page while the source still yields those texts.
 * loadPage writes the result into companyviews. The default source caches carried templates but
 * rereads Company.txt on each call.
 */
#include "clsParcePage.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "ScriptError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QtDebug>

namespace
{

// Upper-cases ASCII letters only, so that every position in the result is the
// same character's position in the text (QString::toUpper may change lengths).
QString asciiUpper(const QString &text)
{
    QString upper = text;
    for (QChar &c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return upper;
}

// Line breaks (CR LF, CR or LF) in text[from, to), counted as the engine does.
int lineBreaks(const QString &text, qsizetype from, qsizetype to)
{
    int lines = 0;
    // A CR counts only when no LF follows it, so a CR LF pair is one break, counted at its LF.
    for (qsizetype i = from; i < to; ++i) {
        if (text[i] == QLatin1Char('\n'))
            ++lines;
        else if (text[i] == QLatin1Char('\r') && (i + 1 >= text.size() || text[i + 1] != QLatin1Char('\n')))
            ++lines;
    }
    return lines;
}

// Templates and Company.txt are UTF-8; a byte-order mark is no part of a page.
QString textOf(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString pageFileName(const QString &key)
{
    return key == QLatin1String("SUMMARY") ? QStringLiteral("summary.html") : QStringLiteral("temp.html");
}

} // namespace

clsParcePage::clsParcePage(TemplateSource source, ScriptLimits limits)
    : scriptEngine(limits), m_source(source ? std::move(source) : TemplateSource(&clsParcePage::getTemplateText))
{
    scriptEngine.setLanguage(QStringLiteral("VBSCRIPT"));
}

QString clsParcePage::getTemplateText(const QString &key)
{
    // The pages carried with the program, under :/templates.
    static const QHash<QString, QString> templates = {
        {QStringLiteral("MAIN"), QStringLiteral("main.html")},
        {QStringLiteral("QUALITY"), QStringLiteral("quality.html")},
        {QStringLiteral("MOOD"), QStringLiteral("mood.html")},
        {QStringLiteral("GROWTH"), QStringLiteral("growth.html")},
        {QStringLiteral("EFFICIENCY"), QStringLiteral("efficiency.html")},
        {QStringLiteral("BUY_PRICE"), QStringLiteral("buy_price.html")},
        {QStringLiteral("REWARD"), QStringLiteral("reward.html")},
        {QStringLiteral("RISK"), QStringLiteral("risk.html")},
        {QStringLiteral("SUMMARY"), QStringLiteral("summary.html")},
        {QStringLiteral("SUMMARY_SCRIPT.TXT"), QStringLiteral("summary_script.txt")},
        {QStringLiteral("TOOYOUNGORSMALL"), QStringLiteral("tooyoungorsmall.html")},
        {QStringLiteral("WIZRESULT"), QStringLiteral("wizresult.html")},
        {QStringLiteral("WIZSTABILITY"), QStringLiteral("wizstability.html")},
        {QStringLiteral("WIZSTRENGTH"), QStringLiteral("wizstrength.html")},
        {QStringLiteral("WIZGROWTH"), QStringLiteral("wizgrowth.html")},
        {QStringLiteral("WIZMARGINS"), QStringLiteral("wizmargins.html")},
        {QStringLiteral("WIZPE"), QStringLiteral("wizpe.html")},
    };
    const QString upper = key.toUpper();
    if (upper == QLatin1String("COMPANY.TXT")) {
        QFile file(AppPaths::file(QStringLiteral("companyviews/Company.txt")));
        if (!file.open(QIODevice::ReadOnly))
            throw ScriptError(QStringLiteral("Company.txt cannot be read: %1").arg(file.errorString()));
        return textOf(file.readAll());
    }
    const auto it = templates.constFind(upper);
    if (it == templates.constEnd())
        throw ScriptError(QStringLiteral("No template has the key '%1'").arg(key));
    // Carried with the program, so read (and unpacked) once.
    static QHash<QString, QString> carried;
    // Company.txt returns before this cache is reached, so its edits are read on every call.
    if (const auto known = carried.constFind(upper); known != carried.constEnd())
        return *known;
    QFile file(QStringLiteral(":/templates/") + it.value());
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError(QStringLiteral("The template '%1' is not carried with the program").arg(upper));
    return *carried.insert(upper, textOf(file.readAll()));
}

void clsParcePage::loadPage(const QString &key)
{
    const QString dir = AppPaths::file(QStringLiteral("companyviews"));
    AppPaths::makeFolder(dir);
    const QString path = dir + QLatin1Char('/') + pageFileName(key);
    QByteArray page;
    try {
        // A script error leaves the page written empty, so the browser never shows an earlier page
        // in its place.
        page = renderPage(key).toUtf8();
    } catch (const ScriptError &e) {
        qWarning().noquote() << QStringLiteral("Page %1 left empty: %2").arg(key, e.describe());
    }
    // No sync to disk: a page is made again for every view.
    if (AtomicFile::writeAll(path, page, false))
        return;
    // Never leave the previous page standing for this one.
    qWarning().noquote() << QStringLiteral("Page %1 could not be written to %2").arg(key, path);
    QFile::remove(path);
}

QString clsParcePage::renderPage(const QString &key)
{
    const QString upper = key.toUpper();
    // The engine has nothing of its own: the same texts give the same page.
    if (const auto last = m_rendered.constFind(upper); last != m_rendered.constEnd()) {
        // Any text that changed, or one that can no longer be read, forces a new render.
        bool same = true;
        try {
            for (const auto &[name, text] : last->sources)
                if (m_source(name) != text) {
                    same = false;
                    break;
                }
        } catch (const ScriptError &) {
            same = false;
        }
        if (same)
            return last->page;
    }
    // The old entry goes before rendering, so a render that throws leaves no earlier page cached
    // under this key.
    m_rendered.remove(upper);
    Rendered made;
    // While m_reading points at made.sources, each source() call records the name and text it
    // returned. Done sets the pointer back to null on every exit, a thrown ScriptError included,
    // so reads outside a render are not recorded.
    m_reading = &made.sources;
    struct Done {
        QList<QPair<QString, QString>> *&reading;
        ~Done() { reading = nullptr; }
    } done{m_reading};
    scriptEngine.reset();
    made.page = expandScripts(source(key), upper);
    m_rendered.insert(upper, made);
    return made.page;
}

QString clsParcePage::source(const QString &key)
{
    QString text = m_source(key);
    if (m_reading)
        m_reading->append({key, text});
    return text;
}

QString clsParcePage::expandScripts(const QString &templateText, const QString &key)
{
    const QString &text = templateText;
    // Searches run on the ASCII upper-cased copy so tags match in any case, while pieces are cut
    // from the original text at the same positions.
    const QString upper = asciiUpper(text);
    QString out;
    out.reserve(text.size());
    qsizetype resume = 0;
    // The line number at position `counted`, moved forward as the text is read.
    int line = 1;
    qsizetype counted = 0;
    // lineAt counts only from the last position passed to the new one, so each call must pass a
    // position no smaller than the one before.
    const auto lineAt = [&](qsizetype pos) {
        line += lineBreaks(text, counted, pos);
        counted = pos;
        return line;
    };
    for (;;) {
        const qsizetype open = upper.indexOf(QLatin1String("<SCRIPT"), resume);
        if (open < 0)
            break;
        out += QStringView(text).mid(resume, open - resume);
        const int openLine = lineAt(open);
        // The tag ends at the first '>' after '<SCRIPT', and the body runs to the next '</SCRIPT>'
        // after that.
        const qsizetype gt = text.indexOf(QLatin1Char('>'), open);
        const qsizetype close = gt < 0 ? -1 : upper.indexOf(QLatin1String("</SCRIPT>"), gt + 1);
        if (close < 0)
            throw ScriptError(QStringLiteral("'<SCRIPT' has no '</SCRIPT>'"), openLine, key);
        // gt equal to open + 7 means a bare '<SCRIPT>'. Any other tag that names VBScript leaves
        // an empty VBScript script tag in the output, and its SRC code is added before the block's
        // own code runs.
        if (gt != open + 7) {
            const QString tag = text.mid(open, gt - open + 1);
            if (asciiUpper(tag).contains(QLatin1String("VBSCRIPT")))
                out += QStringLiteral("<SCRIPT LANGUAGE=VBScript></SCRIPT>\r\n");
            loadScriptSource(tag, key, openLine);
        }
        out += runScriptBlock(text.mid(gt + 1, close - gt - 1), key, lineAt(gt + 1));
        // 9 is the length of '</SCRIPT>', so reading resumes just after the closing tag.
        resume = close + 9;
    }
    out += QStringView(text).mid(resume);
    return out;
}

QString clsParcePage::runScriptBlock(const QString &body, const QString &key, int line)
{
    const qsizetype at = asciiUpper(body).indexOf(QLatin1String("DOCUMENT.WRITE"));
    if (at < 0) {
        scriptEngine.addCode(body, key, line);
        return QString();
    }
    // 14 is the length of 'DOCUMENT.WRITE'. Everything after it, parentheses included, is
    // evaluated as one expression, and any text before it in the block is not run.
    const qsizetype start = at + 14;
    // The expression's line is the block's line plus the breaks before it, so errors point into
    // the template.
    const int exprLine = line + lineBreaks(body, 0, start);
    const ScriptValue value = scriptEngine.eval(body.mid(start), key, exprLine);
    try {
        return value.toText();
    } catch (const ScriptError &e) {
        throw e.placedAt(exprLine, key);
    }
}

void clsParcePage::loadScriptSource(const QString &tag, const QString &key, int line)
{
    const qsizetype src = asciiUpper(tag).indexOf(QLatin1String("SRC="));
    if (src < 0)
        return;
    // 5 skips 'SRC=' and the one character after it, taken to be the opening quote; the name runs
    // to the next '"'.
    const qsizetype start = src + 5;
    const qsizetype end = start < tag.size() ? tag.indexOf(QLatin1Char('"'), start) : -1;
    if (end < 0)
        throw ScriptError(QStringLiteral("SRC has no closing '\"'"), line, key);
    const QString name = tag.mid(start, end - start);
    QString code;
    try {
        code = source(name);
    } catch (const ScriptError &e) {
        // An error that already has a place inside the loaded source keeps it; one without a place
        // is placed at the script tag.
        throw e.hasPlace() ? e : e.placedAt(line, key);
    }
    // The loaded code is added under its upper-cased name, with no line given.
    scriptEngine.addCode(code, name.toUpper());
}
