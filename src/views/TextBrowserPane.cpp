#include "TextBrowserPane.h"

#include "PageAnchors.h"
#include "PageBrowser.h"

#include <QFile>
#include <QFileInfo>
#include <QPalette>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QtDebug>
#include <algorithm>
#include <memory>

namespace
{

// The text sizes around the size as written, in the steps of the browser the
// pages were made for.
constexpr double textSizeFactors[] = {8.0 / 12, 10.0 / 12, 1.0, 14.0 / 12, 16.0 / 12};

// The pages are paper: dark ink on light grounds, whatever the desktop's
// colours. Their templates fix the colours of their text and grounds; the
// paper shows where a page sets no ground, the ink where it sets no colour.
const QColor kPaper(Qt::white);
const QColor kInk(0x20, 0x20, 0x20);

QString fileNameOf(const QString &picture)
{
    return picture.mid(picture.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

TextBrowserPane::TextBrowserPane(QWidget *parent) : m_browser(new PageBrowser(parent))
{
    setParent(m_browser);
    m_browser->mouseLeft = [this] { highlighted(QUrl()); };
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setUndoRedoEnabled(false);
    QPalette paper = m_browser->palette();
    paper.setColor(QPalette::Base, kPaper);
    paper.setColor(QPalette::Text, kInk);
    m_browser->setPalette(paper);
    // A page's text as written is 12 points, the medium of the browsers the
    // pages were made for.
    m_baseFont = m_browser->font();
    m_baseFont.setPointSizeF(12);
    m_browser->setFont(m_baseFont);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &TextBrowserPane::anchorClicked);
    connect(m_browser, qOverload<const QUrl &>(&QTextBrowser::highlighted), this, &TextBrowserPane::highlighted);
}

QWidget *TextBrowserPane::widget()
{
    return m_browser;
}

QTextBrowser *TextBrowserPane::browser() const
{
    return m_browser;
}

QUrl TextBrowserPane::url() const
{
    return m_url;
}

void TextBrowserPane::navigate(const QString &file)
{
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    emit beforeNavigate(url);
    m_url = url;
    load();
    emit downloadComplete();
    emit documentComplete(url);
}

void TextBrowserPane::refresh()
{
    if (!m_url.isEmpty())
        load();
    emit downloadComplete();
}

void TextBrowserPane::load()
{
    // Every view is temp.html: the file is read anew each time, never taken
    // from what the browser showed before.
    QFile file(m_url.toLocalFile());
    QString text;
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());
    else
        qWarning().noquote() << QStringLiteral("Page %1 cannot be read: %2").arg(file.fileName(), file.errorString());
    m_ids.clear();
    m_names.clear();
    m_hovered.clear();
    m_shownAs.clear();
    QTextDocument *doc = m_browser->document();
    doc->setBaseUrl(m_url.adjusted(QUrl::RemoveFilename));
    m_pageHoverPictures = PageAnchors::hoverPictures(text);
    m_browser->setHtml(PageAnchors::anchored(text, &m_ids, &m_names, kInk));
}

void TextBrowserPane::setTextSize(int level)
{
    m_textSize = std::clamp(level, 0, 4);
    QFont font = m_baseFont;
    if (m_baseFont.pointSizeF() > 0)
        font.setPointSizeF(m_baseFont.pointSizeF() * textSizeFactors[m_textSize]);
    else
        font.setPixelSize(qRound(m_baseFont.pixelSize() * textSizeFactors[m_textSize]));
    m_browser->setFont(font);
}

void TextBrowserPane::print(QPagedPaintDevice *printer)
{
    // Printing lays out a copy of the page, which finds no picture named
    // relative to the page: it is handed every picture the page shows.
    QTextDocument *shown = m_browser->document();
    const std::unique_ptr<QTextDocument> copy(shown->clone());
    for (QTextBlock block = shown->begin(); block != shown->end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QUrl name(format.toImageFormat().name());
            copy->addResource(QTextDocument::ImageResource, name, shown->resource(QTextDocument::ImageResource, name));
        }
    }
    // On paper as a browser prints a page: without the page's background
    // colour or picture.
    QTextFrameFormat page = copy->rootFrame()->frameFormat();
    page.clearBackground();
    page.clearProperty(QTextFormat::BackgroundImageUrl);
    copy->rootFrame()->setFrameFormat(page);
    copy->print(printer);
}

void TextBrowserPane::anchorClicked(const QUrl &link)
{
    // Only a page's own "#id" links lead anywhere: to the window, by id.
    if (!link.scheme().isEmpty() || !link.path().isEmpty() || !link.hasFragment())
        return;
    const QString id = findElement(link.fragment());
    if (!id.isEmpty())
        emit elementClicked(id);
}

void TextBrowserPane::highlighted(const QUrl &link)
{
    const QString id = link.scheme().isEmpty() && link.path().isEmpty() ? findElement(link.fragment()) : QString();
    if (id == m_hovered)
        return;
    if (!m_hovered.isEmpty())
        swapPictures(m_hovered, false);
    m_hovered = id;
    if (!id.isEmpty())
        swapPictures(id, true);
}

void TextBrowserPane::swapPictures(const QString &id, bool hover)
{
    const QList<QPair<QString, QString>> pairs = m_hoverPictures + m_pageHoverPictures;
    if (pairs.isEmpty())
        return;
    // Renaming the picture repaints it; replacing the picture behind the same
    // name would not.
    struct Swap {
        int from;
        int length;
        QTextImageFormat format;
    };
    QList<Swap> swaps;
    QTextDocument *doc = m_browser->document();
    for (QTextBlock block = doc->begin(); block != doc->end(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (!format.isImageFormat() || !format.isAnchor() ||
                QUrl(format.anchorHref()).fragment().compare(id, Qt::CaseInsensitive) != 0)
                continue;
            QTextImageFormat image = format.toImageFormat();
            const QString name = image.name();
            if (!hover) {
                if (m_shownAs.contains(name)) {
                    image.setName(m_shownAs.value(name));
                    swaps.append({fragment.position(), fragment.length(), image});
                }
                continue;
            }
            const QString file = fileNameOf(name);
            for (const auto &[normal, over] : pairs) {
                if (file.compare(normal, Qt::CaseInsensitive) == 0) {
                    const QString hoverName = name.left(name.size() - file.size()) + over;
                    m_shownAs.insert(hoverName, name);
                    image.setName(hoverName);
                    swaps.append({fragment.position(), fragment.length(), image});
                    break;
                }
            }
        }
    }
    if (!hover)
        m_shownAs.clear();
    for (const Swap &s : std::as_const(swaps)) {
        QTextCursor cursor(doc);
        cursor.setPosition(s.from);
        cursor.setPosition(s.from + s.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(s.format);
    }
}
