/*
 * Connects the program to three web services and turns their answers into company records, prices
 * and a bond rate. isConnected resolves the data service once per run and, on first success, calls
 * loadInitialStatus, which fetches the status file at most once per user action; bind's event
 * filter starts a new action on each spontaneous key press or click.
 * getCompanyDataStreamFromTicker needs that status before asking the feed through getZAVOCVL, and
 * getCurrentPriceOffWebByTicker checks the connection and the price host before parsing the quote.
 * Every request goes through the single owned clsHTTP, whose lastOutcome chooses the message, and
 * the price path keeps a failure counter that callers compare.
 */
#include "clsWebResourceMgr.h"

#include "AppPaths.h"
#include "BlockingWork.h"
#include "FeedAnswer.h"
#include "Globals.h"
#include "Module1.h"
#include "Notifier.h"
#include "ProxyInfo.h"
#include "ServiceConfig.h"
#include "SettingsKeys.h"
#include "VbDate.h"
#include "VbMath.h"
#include "WebLink.h"
#include "clsHTTP.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// Set by bind; the destructor clears it only while it still points at the manager being destroyed.
clsWebResourceMgr *theWebResourceMgr = nullptr;

namespace
{

// Windows line breaks, used to build every multi-line message in this file.
const QString kCrLf = QStringLiteral("\r\n");
// Closing sentence added to the feed-failure and proxy messages of getZAVOCVL and
// getCompanyDataStreamFromTicker.
const QString kUnchanged = QStringLiteral(
    "The company could not be retrieved. The company on your screen and your saved companies are unchanged.");

// Shown by getCompanyDataStreamFromTicker when the record is empty or contains "NOT FOUND" in any
// letter case.
QString notLocatedMessage()
{
    return QStringLiteral("Sorry, that company wasn't located at our Web Site.  ") +
           QStringLiteral("The causes for the problem include: ") + kCrLf + kCrLf + QLatin1Char('\t') +
           QStringLiteral("1 - We don't follow the company you selected.") + kCrLf + QLatin1Char('\t') +
           QStringLiteral("2 - the ticker your entered was invalid - ( the company may have changed tickers ) ") +
           kCrLf + QLatin1Char('\t') + QStringLiteral("3 - the company may have merged or been acquired by another.") +
           kCrLf + kCrLf + QLatin1Char('\t') +
           QStringLiteral(
               "Check the ticker or try another company. (Try using the 'find' to verify your ticker symbol)");
}

// Shown for an "Error" or an "N/A" quote; only the title tells the user which of the two it was.
void priceFailure(const QString &title)
{
    const QString text =
        QStringLiteral("Sorry, that company wasn't located at our price updated Web Site.  ") +
        QStringLiteral("The causes for the problem include: ") + kCrLf + QLatin1Char('\t') +
        QStringLiteral("1 - the Web site doesn't follow the company you selected.") + kCrLf + QLatin1Char('\t') +
        QStringLiteral("2 - the ticker you entered was invalid - ( the company may have changed tickers ) ") + kCrLf +
        QLatin1Char('\t') + QStringLiteral("3 - the company may have merged or been acquired") + kCrLf + kCrLf +
        QLatin1Char('\t') +
        QStringLiteral("Try again later, or verify that the ticker for this company hasn't changed");
    Msg::box(text, MsgButtons::Ok, MsgIcon::Critical, title);
}

// Names the proxy settings file so the user knows where to correct the login; shared by
// failureText and proxyRefusedMessage.
QString proxyRefusedText()
{
    return QStringLiteral("The proxy refused the login given in ") + ProxyInfo::settingsFile() + QLatin1Char('.');
}

// What happened to a request that brought no usable answer, as a sentence
// about `service` ("The data service"). Never the address or the account.
QString failureText(const QString &service, clsHTTP::Outcome outcome, int status)
{
    using O = clsHTTP::Outcome;
    // Example: LoginRefused, status 401, service "The data service" gives "The data service
    // refused the login (HTTP status 401)." BrokenTransfer lower-cases the service so it reads
    // mid-sentence ("The connection to the data service ..."); any other outcome falls to default.
    switch (outcome) {
    case O::NoAnswer:
        return service + QStringLiteral(" did not answer.");
    case O::Unreachable:
        return service +
               QStringLiteral(" could not be reached: the connection was refused, or its host was not found.");
    case O::LoginRefused:
        return service + QStringLiteral(" refused the login (HTTP status %1).").arg(status);
    case O::ProxyLoginRefused:
        return proxyRefusedText();
    case O::ServerError:
        return service + QStringLiteral(" answered with an error (HTTP status %1).").arg(status);
    case O::BrokenTransfer:
        return QStringLiteral("The connection to ") + service.toLower() +
               QStringLiteral(" broke off before its answer was complete.");
    case O::TooLarge:
        return service + QStringLiteral(" sent an answer that is not what was asked for: it is far too large.");
    default:
        return service + QStringLiteral(" sent an answer that could not be kept.");
    }
}

// A request that brought no answer to look at: anything but a 2xx answer,
// whole, with or without a body.
bool transportFailed(clsHTTP::Outcome outcome)
{
    // EmptyAnswer is not a failure, so an empty 2xx answer reaches the caller: getZAVOCVL asks
    // again, and parseQuote turns it into an Error status.
    return outcome != clsHTTP::Outcome::Ok && outcome != clsHTTP::Outcome::EmptyAnswer;
}

QString encoded(const QString &value)
{
    // QUrl::toPercentEncoding escapes every byte outside the unreserved set, so "&", "=" or spaces
    // in the user name, password or ticker cannot split the query string; its output is ASCII, so
    // fromLatin1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

// The HTTP client is created here and lives as long as the manager; every request in this file
// goes through it.
clsWebResourceMgr::clsWebResourceMgr(QObject *parent) : QObject(parent), m_http(std::make_unique<clsHTTP>())
{
}

clsWebResourceMgr::~clsWebResourceMgr()
{
    // Undoes only what bind did, and only while the application object still exists.
    if (m_bound && QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // The previous data service comes back only if no other one has replaced this manager since.
    if (m_bound && Module1::webStatus() == this)
        Module1::setWebStatus(m_statusBefore);
    // Checked so that destroying an older manager does not drop the one bound after it.
    if (theWebResourceMgr == this)
        theWebResourceMgr = nullptr;
}

// bind may be called again: the previous status and the event filter are taken only on the first
// call, so the filter is never installed twice and the manager never saves itself as the status to
// restore.
void clsWebResourceMgr::bind()
{
    if (!m_bound) {
        m_statusBefore = Module1::webStatus();
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }
    m_bound = true;
    theWebResourceMgr = this;
    Module1::setWebStatus(this);
}

// Never swallows an event: the base filter passes every event on.
bool clsWebResourceMgr::eventFilter(QObject *watched, QEvent *event)
{
    // One event reaches the filter once per receiving object up the parent
    // chain; counting the spontaneous ones counts each press once.
    if (event->spontaneous() && (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress))
        beginUserAction();
    return QObject::eventFilter(watched, event);
}

void clsWebResourceMgr::beginUserAction()
{
    // Each increment lets loadInitialStatus try once more; m_userAction starts at 1 and
    // m_statusTriedInAction at 0, so the very first try is always allowed.
    ++m_userAction;
}

bool clsWebResourceMgr::isConfigured()
{
    // The price-quote host is not required here; its absence is handled on the price path.
    return !ServiceConfig::dataServiceHost().isEmpty() && !ServiceConfig::dataFeedHost().isEmpty();
}

QString clsWebResourceMgr::proxyRefusedMessage(const QString &consequence)
{
    // A blank line separates the proxy sentence from the consequence.
    return proxyRefusedText() + kCrLf + kCrLf + consequence;
}

QString clsWebResourceMgr::notConfiguredMessage()
{
    using ServiceConfig::Key;
    // A host setting whose value cannot be used is named first; only when there is none does the
    // message say no service is set up.
    if (const auto bad = ServiceConfig::unusableHost({Key::DataServiceHost, Key::DataFeedHost}))
        return ServiceConfig::unusableHostMessage(*bad) + kCrLf +
               QStringLiteral("Companies cannot be retrieved until it is corrected.") + kCrLf + kCrLf +
               QStringLiteral("While offline you will only be able to view previously saved information.");
    return QStringLiteral("No data service is set up, so companies cannot be retrieved.") + kCrLf +
           QStringLiteral("Please enter the data service's host names and the data feed's user name and password "
                          "in ") +
           QDir::toNativeSeparators(AppPaths::file(ServiceConfig::fileName())) + QLatin1Char('.') + kCrLf + kCrLf +
           QStringLiteral("While offline you will only be able to view previously saved information.");
}

bool clsWebResourceMgr::isConnected()
{
    // A successful check holds for the whole run; a failed one leaves m_connected false, so the
    // next call checks again.
    if (m_connected)
        return true;
    // Nothing to look up: the check would only fail, and blame the Internet.
    if (!isConfigured())
        return false;
    if (!m_http->internetAvailable_ResolveDNS())
        return false;
    // m_connected is set before loadInitialStatus so that its call to tessalyDNS returns at once
    // instead of resolving again.
    m_tessalyAddress = ServiceConfig::dataServiceHost();
    // The price host is stored only when its name resolved; otherwise getPriceAddress retries the
    // resolution later.
    if (!m_http->priceDNS().isEmpty())
        m_priceAddress = ServiceConfig::priceQuoteHost();
    m_connected = true;
    loadInitialStatus();
    return true;
}

bool clsWebResourceMgr::hasConnected() const
{
    return m_connected;
}

bool clsWebResourceMgr::isInitialDataLoaded()
{
    // When not yet connected, a successful isConnected loads the status itself; either way the
    // status-file limit of one try per user action applies.
    if (!m_statusLoaded) {
        if (m_connected)
            loadInitialStatus();
        else
            isConnected();
    }
    return m_statusLoaded;
}

QString clsWebResourceMgr::tessalyDNS()
{
    // May run the connection check, and with it the status download; empty until a check has
    // succeeded.
    isConnected();
    return m_tessalyAddress;
}

std::optional<double> clsWebResourceMgr::BondRate() const
{
    // The 0.0 starting value never reaches a caller: before the status loads the answer is an
    // empty optional.
    if (!m_statusLoaded)
        return std::nullopt;
    return m_bondRate;
}

QString clsWebResourceMgr::getSiteAddress() const
{
    return QStringLiteral("ZAVOquarrin");
}

void clsWebResourceMgr::loadInitialStatus()
{
    // A status server that times out must not be asked again and again within
    // one action (a bulk update asks for every company).
    if (m_statusTriedInAction == m_userAction)
        return;
    // Marked before the request, so a timed-out or failed try also uses up this action's one
    // attempt.
    m_statusTriedInAction = m_userAction;

    const QString url = QStringLiteral("http://") + tessalyDNS() + QLatin1Char('/') + getSiteAddress() +
                        QStringLiteral("/verify/ZAVOqninitialstatus.asp");
    const QString statusFile = AppPaths::file(QLatin1String(SettingsKeys::StatusFile));
    const bool received = m_http->requestFileFromURL(url, statusFile, DownloadBound::StatusFile);
    // Updated after every try, received or not, so it describes only the last request.
    m_statusProxyRefused = m_http->lastOutcome() == clsHTTP::Outcome::ProxyLoginRefused;
    if (!received)
        return;

    // Only a status file carrying the bond-rate entry counts as loaded; otherwise m_statusLoaded
    // stays false and the next user action may fetch again.
    if (SettingsKeys::present(SettingsKeys::StatusBondRate)) {
        const QString version = SettingsKeys::text(SettingsKeys::StatusVersion);
        if (!SettingsKeys::write(SettingsKeys::WebVersion, version))
            qWarning("The announced program version could not be written to the settings file.");
        // Fallback kept when the rate text does not parse as a number; "4.5" would give 4.5.
        m_bondRate = 3.21;
        if (const auto v = Vb::parseNumber(SettingsKeys::text(SettingsKeys::StatusBondRate)))
            m_bondRate = *v;
        // The rate in effect, parsed or fallback, is written back under its own settings key.
        SettingsKeys::write(SettingsKeys::CompBondRate, Vb::numberToText(m_bondRate));
        m_statusLoaded = true;
    }
    // A received status file is deleted whether or not it carried the rate.
    QFile::remove(statusFile);
}

bool clsWebResourceMgr::isValidTicker(const QString &ticker)
{
    // Anchored and needing at least one character: an empty ticker fails, "BRK.A" and "^DJI" pass,
    // "A B" and "../x" fail.
    static const QRegularExpression re(QStringLiteral(R"(^[A-Za-z0-9.^-]+$)"));
    return re.match(ticker).hasMatch();
}

bool clsWebResourceMgr::checkTicker(const QString &ticker)
{
    if (isValidTicker(ticker))
        return true;
    Msg::box(QStringLiteral("That is not a ticker symbol. A ticker holds only letters, digits and the characters "
                            "\".\", \"^\" and \"-\"."),
             MsgButtons::Ok, MsgIcon::Exclamation);
    return false;
}

QString clsWebResourceMgr::localRecordPath(const QString &ticker) const
{
    // Records sit in xml/ subfolders named by the ticker's first character, so "BRK.A" looks in
    // xml/B for a name made by Globals::replaceFirstDot plus ".xml".
    const QString folder = AppPaths::file(QStringLiteral("xml/") + ticker.left(1));
    const QString name = Globals::replaceFirstDot(ticker) + QStringLiteral(".xml");
    if (QFile::exists(folder + QLatin1Char('/') + name))
        return folder + QLatin1Char('/') + name;
    // The records were kept on a file system that ignores letter case.
    QDir parent(AppPaths::file(QStringLiteral("xml")));
    // Reached only when the exact path is missing; the first subfolder and file matching without
    // regard to letter case win.
    for (const QString &dir : parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (dir.compare(ticker.left(1), Qt::CaseInsensitive) != 0)
            continue;
        for (const QString &file : QDir(parent.filePath(dir)).entryList(QDir::Files)) {
            if (file.compare(name, Qt::CaseInsensitive) == 0)
                return parent.filePath(dir) + QLatin1Char('/') + file;
        }
    }
    // Nothing found: the exact path is returned and the caller's existence check handles the
    // absence.
    return folder + QLatin1Char('/') + name;
}

QString clsWebResourceMgr::getCompanyDataStreamFromTicker(const QString &ticker)
{
    // checkTicker has already told the user why the ticker was refused.
    if (!checkTicker(ticker))
        return QString();
    // Asked while a download runs (the windows take no input meanwhile), or
    // while the program ends: no request and no word, least of all that the
    // company was not found.
    if (m_http->isBusy() || BlockingWork::programEnding())
        return QString();

    QString record;
    // With the local flag set no network is used; the record comes from the xml folder.
    if (SettingsKeys::flag(SettingsKeys::UseLocal)) {
        const QString path = localRecordPath(ticker);
        record = Module1::fileExists(path) ? fileToXML(path) : QStringLiteral("ERROR");
    } else {
        // The feed is asked only after the status file has loaded; the message goes by the most
        // specific cause: proxy refusal, status file missing while connected, no configuration,
        // then no internet connection.
        if (!isInitialDataLoaded()) {
            if (BlockingWork::programEnding())
                return QString();
            if (m_connected && m_statusProxyRefused)
                Msg::box(proxyRefusedMessage(kUnchanged), MsgButtons::Ok, MsgIcon::Exclamation);
            else if (m_connected)
                Msg::box(QStringLiteral("There is a problem accessing the initial settings file from the internet.") +
                         kCrLf + QStringLiteral("Please try your request again later."));
            else if (!isConfigured())
                Msg::box(notConfiguredMessage());
            else
                Msg::box(QStringLiteral("You must be connected to the internet to retrieve a company.") + kCrLf +
                         QStringLiteral("Please Establish an internet connection and try your") + kCrLf +
                         QStringLiteral("request again."));
            return QString();
        }
        record = getZAVOCVL(ticker);
        // getZAVOCVL already spoke, or chose silence because a download was running or the program
        // was ending; no second message.
        if (m_feedFailureTold)
            return QString();
    }

    // "NOT FOUND" anywhere in the record, in any letter case, counts as not located.
    if (record.isEmpty() || record.toUpper().contains(QLatin1String("NOT FOUND"))) {
        Msg::box(notLocatedMessage());
        return QString();
    }
    return record;
}

QString clsWebResourceMgr::getZAVOCVL(const QString &ticker)
{
    // Checked again because this method is public and puts the ticker into a URL.
    if (!isValidTicker(ticker))
        return QString();
    // The URL carries the feed's account: it is never logged or shown.
    const QString url = QStringLiteral("http://") + ServiceConfig::dataFeedHost() +
                        QStringLiteral("/datafeed/download.aspx") + QStringLiteral("?username=") +
                        encoded(ServiceConfig::feedUser()) + QStringLiteral("&password=") +
                        encoded(ServiceConfig::feedPassword()) + QStringLiteral("&ticker=") + encoded(ticker.toUpper());
    // Reset on every call, so the flag describes only this request.
    m_feedFailureTold = false;
    // At most kFeedAttempts (3) requests; only an empty 2xx answer loops, and three of them return
    // empty, which the caller reports as not located.
    for (int attempt = 0; attempt < kFeedAttempts; ++attempt) {
        const QString answer = requestPageFromURL(url, DownloadBound::Record);
        // Only an empty answer is asked again: a refused login sent again can
        // lock the account, and a service that is down stays down.
        const clsHTTP::Outcome outcome = m_http->lastOutcome();
        // Busy or Ended: no message, but the flag keeps the caller silent too.
        if (outcome == clsHTTP::Outcome::Busy || outcome == clsHTTP::Outcome::Ended) {
            m_feedFailureTold = true;
            return QString();
        }
        if (transportFailed(outcome)) {
            QString text = failureText(QStringLiteral("The data service"), outcome, m_http->lastStatus());
            // The service's settings live in the data folder: with the folder
            // gone, the service's address went too, and that is what to say.
            if (!QFileInfo(AppPaths::dataDir()).isDir())
                text = QStringLiteral("The data folder ") + QDir::toNativeSeparators(AppPaths::dataDir()) +
                       QStringLiteral(" is no longer there: it was removed while Quarrin was running, and the data "
                                      "service's settings with it.");
            else if (outcome == clsHTTP::Outcome::LoginRefused)
                text += QStringLiteral(" Please check the data feed's user name and password in ") +
                        ServiceConfig::fileName() + QLatin1Char('.');
            Msg::box(text + kCrLf + kCrLf + kUnchanged, MsgButtons::Ok, MsgIcon::Exclamation);
            m_feedFailureTold = true;
            return QString();
        }
        // A not-found answer ends the attempts at once instead of asking again.
        if (FeedAnswer::saysNotFound(answer.toUtf8())) {
            Msg::box(QStringLiteral("This ticker was not found in the online Datafiles"));
            return QString();
        }
        if (!answer.isEmpty())
            return answer;
    }
    return QString();
}

QString clsWebResourceMgr::symbolKey(const QString &symbol)
{
    // Example: ' "brk.a" ' is trimmed, loses its quotes and dot and is upper-cased to "BRKA", so
    // "BRK.A" and "brka" compare equal.
    QString key = symbol.trimmed();
    if (key.size() >= 2 && key.startsWith(QLatin1Char('"')) && key.endsWith(QLatin1Char('"')))
        key = key.mid(1, key.size() - 2).trimmed();
    return key.remove(QLatin1Char('.')).toUpper();
}

QString clsWebResourceMgr::removeFirstDot(const QString &ticker)
{
    // Only the first dot goes: "A.B.C" becomes "AB.C"; a ticker without a dot is returned
    // unchanged.
    QString t = ticker;
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        t.remove(dot, 1);
    return t;
}

QString clsWebResourceMgr::getPriceAddress()
{
    if (!m_connected)
        isConnected();
    // The price host is resolved lazily: each call retries while it is empty; it stays empty when
    // not connected or when resolution fails.
    if (m_connected && m_priceAddress.isEmpty() && m_http->ResolvePriceDNS())
        m_priceAddress = ServiceConfig::priceQuoteHost();
    return m_priceAddress;
}

clsWebResourceMgr::Quote clsWebResourceMgr::parseQuote(const QString &answer, const QString &asked)
{
    Quote q;
    // An empty answer, or one containing "error" in any letter case, keeps the default Error
    // status.
    if (answer.isEmpty() || answer.toLower().contains(QLatin1String("error")))
        return q;
    const QStringList field = answer.split(QLatin1Char(','));
    // Fewer than five comma-separated fields, or "N/A" as the fifth, means the service holds no
    // price for the ticker.
    if (field.size() < 5 || field[4] == QLatin1String("N/A")) {
        q.status = Quote::Status::NotAvailable;
        return q;
    }
    // A line about another company (a service that answers, or redirects to,
    // another ticker's quote) is no price of this one.
    if (symbolKey(field[0]) != symbolKey(asked)) {
        q.status = Quote::Status::OtherTicker;
        return q;
    }
    // The date field loses its first and last characters (its quotes); an unparsable date leaves
    // q.date empty, and the price is kept as text, unparsed.
    const QString dateText = field[2].mid(1, field[2].size() - 2);
    q.date = Vb::parseDate(dateText);
    q.price = field[1];
    q.status = Quote::Status::Ok;
    return q;
}

Variant clsWebResourceMgr::getCurrentPriceOffWebByTicker(const QString &ticker, double &priceDate)
{
    // Order of checks: ticker, busy client, program end, connection, price host setting, price
    // address, request outcome, then the quote itself.
    if (!checkTicker(ticker))
        return Variant::null();
    // A running download is not a failure: no message and no count.
    if (m_http->isBusy())
        return Variant::null();
    // The program is ending: no price, and no word of it.
    if (BlockingWork::programEnding()) {
        ++m_priceFailures;
        return Variant::null();
    }
    if (!isConnected()) {
        ++m_priceFailures;
        // The connection check can take a while; the program may have begun ending meanwhile, and
        // then nothing is shown.
        if (BlockingWork::programEnding())
            return Variant::null();
        if (!isConfigured()) {
            Msg::box(notConfiguredMessage());
            return Variant::null();
        }
        Msg::box(QStringLiteral("You must be connected to the internet to update a company's price.") + kCrLf +
                 QStringLiteral("Please Establish an internet connection and try your") + kCrLf +
                 QStringLiteral("request again."));
        return Variant::null();
    }
    // Checked after the connection, since the price host setting can be unusable while the data
    // service answers.
    if (const auto bad = ServiceConfig::unusableHost({ServiceConfig::Key::PriceQuoteHost})) {
        ++m_priceFailures;
        Msg::box(ServiceConfig::unusableHostMessage(*bad) + kCrLf +
                     QStringLiteral("Prices cannot be retrieved until it is corrected."),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return Variant::null();
    }
    const QString address = getPriceAddress();
    if (address.isEmpty()) {
        ++m_priceFailures;
        if (BlockingWork::programEnding())
            return Variant::null();
        Msg::box(QStringLiteral("Price site not available."));
        return Variant::null();
    }
    // The first dot is removed both here and in the symbol parseQuote compares, so the two agree.
    const QString url = QStringLiteral("http://") + address + QStringLiteral("/d/quotes.csv?s=") +
                        encoded(removeFirstDot(ticker)) + QStringLiteral("&f=sl1d1t1c1ohgv&e=.csv");
    const QString answer = requestPageFromURL(url, DownloadBound::Quote);
    const clsHTTP::Outcome outcome = m_http->lastOutcome();
    // Busy returns uncounted; Ended below counts as a failure but stays silent.
    if (outcome == clsHTTP::Outcome::Busy)
        return Variant::null();
    if (outcome == clsHTTP::Outcome::Ended) {
        ++m_priceFailures;
        return Variant::null();
    }
    if (transportFailed(outcome)) {
        ++m_priceFailures;
        Msg::box(failureText(QStringLiteral("The price-quote service"), outcome, m_http->lastStatus()) + kCrLf + kCrLf +
                     QStringLiteral("The current price could not be retrieved."),
                 MsgButtons::Ok, MsgIcon::Exclamation);
        return Variant::null();
    }
    const Quote q = parseQuote(answer, removeFirstDot(ticker));
    switch (q.status) {
    case Quote::Status::Error:
        ++m_priceFailures;
        priceFailure(QStringLiteral("Error on price file"));
        return Variant::null();
    // An N/A quote is an answer, not a failure, so the counter is left alone.
    case Quote::Status::NotAvailable:
        priceFailure(QStringLiteral("N/A on price file"));
        return Variant::null();
    case Quote::Status::OtherTicker:
        unreadablePrice();
        return Variant::null();
    case Quote::Status::Ok:
        break;
    }
    // An unparsable date leaves the caller's priceDate untouched.
    if (q.date)
        priceDate = *q.date;
    return Variant(q.price);
}

void clsWebResourceMgr::unreadablePrice()
{
    // Counts as a failed price request, as priceFailures documents.
    ++m_priceFailures;
    Msg::box(QStringLiteral("The price-quote service sent a price that cannot be read.") + kCrLf + kCrLf +
                 QStringLiteral("The current price could not be retrieved."),
             MsgButtons::Ok, MsgIcon::Exclamation);
}

QString clsWebResourceMgr::fileToXML(const QString &path) const
{
    QFile f(path);
    // An unreadable file gives an empty string, which getCompanyDataStreamFromTicker reports as
    // not located; bytes are read as UTF-8.
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void clsWebResourceMgr::openLinkInBrowser(const QString &URLtoBrowse, QWidget *theForm)
{
    // The form is accepted for callers but plays no part in opening the link.
    Q_UNUSED(theForm);
    WebLink::openInBrowser(URLtoBrowse);
}

bool clsWebResourceMgr::requestFileFromURL(const QString &theURL, const QString &destPath, const DownloadBounds &bounds)
{
    if (m_http->requestFileFromURL(theURL, destPath, bounds))
        return true;
    // The callers (the finder's update) go on quietly without the file; a
    // proxy that wants another login is something only the user can mend.
    if (m_http->lastOutcome() == clsHTTP::Outcome::ProxyLoginRefused)
        Msg::box(proxyRefusedMessage(QStringLiteral("The file could not be downloaded.")), MsgButtons::Ok,
                 MsgIcon::Exclamation);
    return false;
}

QString clsWebResourceMgr::requestPageFromURL(const QString &theURL, const DownloadBounds &bounds)
{
    // Pass-through with no message; callers read lastOutcome on the client to learn what happened.
    return m_http->requestPageFromURL(theURL, bounds);
}
