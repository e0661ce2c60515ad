#pragma once

#include <QString>
#include <optional>

// Every section and key of qn.ini (and of the other settings files the
// program reads), with what its readers make of the text. One table: each row
// names its section, its key and its rule; the readers below apply the rule,
// so no other code spells a key or a default itself. The misspellings
// Maintence and Sortacsending are the file's own.
namespace SettingsKeys
{

enum class Rule {
    Text,          // the text as it stands ("Empty" when absent)
    Number,        // a "." number; `fallback` when the text is none
    LeadingNumber, // `fallback` when absent, else the number the text begins with (0 for none)
    Is,            // true only for exactly `word`
    IsAnyCase,     // true for `word` in any letter case
    IsNot,         // true unless exactly `word`
    TextOr,        // the text as it stands, `word` when absent (empty when there is no word)
};

struct Key {
    const char *section;
    const char *key;
    Rule rule = Rule::Text;
    std::optional<double> fallback = std::nullopt;
    const char *word = nullptr;
    // A file in the data folder; none for qn.ini.
    const char *file = nullptr;
};

// Main window place and size, company list order.
inline constexpr Key FormHeight{"DefaultOpen", "FormHeight", Rule::Number, 8600};
inline constexpr Key FormWidth{"DefaultOpen", "FormWidth", Rule::Number, 12000};
inline constexpr Key FormTop{"DefaultOpen", "FormTop", Rule::Number, 0};
inline constexpr Key FormLeft{"DefaultOpen", "FormLeft", Rule::Number, 0};
inline constexpr Key CompaniesSortorder{"Companies", "Sortorder", Rule::Number, 2};
inline constexpr Key CompaniesSortacsending{"Companies", "Sortacsending", Rule::Is, {}, "True"};

// Window places: read only when OpenLeft is present.
inline constexpr Key MaintenceOpenLeft{"Maintence", "OpenLeft", Rule::Number};
inline constexpr Key MaintenceOpenTop{"Maintence", "OpenTop", Rule::Number};
inline constexpr Key MaintenceSortorder{"Maintence", "Sortorder", Rule::Number, 4};
inline constexpr Key MaintenceSortacsending{"Maintence", "Sortacsending", Rule::Is, {}, "True"};
inline constexpr Key ViewFormOpenLeft{"ViewForm", "OpenLeft", Rule::Number};
inline constexpr Key ViewFormOpenTop{"ViewForm", "OpenTop", Rule::Number};
inline constexpr Key ViewFormOpenHeight{"ViewForm", "OpenHeight", Rule::Number};
inline constexpr Key ViewFormOpenWidth{"ViewForm", "OpenWidth", Rule::Number};
inline constexpr Key SummaryOpenLeft{"Summary", "OpenLeft", Rule::Number};
inline constexpr Key SummaryOpenTop{"Summary", "OpenTop", Rule::Number};
inline constexpr Key SummaryOpenHeight{"Summary", "OpenHeight", Rule::Number};
inline constexpr Key SummaryOpenWidth{"Summary", "OpenWidth", Rule::Number};
inline constexpr Key JudgmentOpenLeft{"Judgment", "OpenLeft", Rule::Number};
inline constexpr Key JudgmentOpenTop{"Judgment", "OpenTop", Rule::Number};
inline constexpr Key PreferencesOpenLeft{"Preferences", "OpenLeft", Rule::Number};
inline constexpr Key PreferencesOpenTop{"Preferences", "OpenTop", Rule::Number};
inline constexpr Key WebLinksOpenLeft{"WebLinks", "OpenLeft", Rule::Number};
inline constexpr Key WebLinksOpenTop{"WebLinks", "OpenTop", Rule::Number};

// The hosts (`host[:port]`) of the sites the Web Resources links lead to; a
// site without a host has no links listed.
inline constexpr Key WebSiteMaker{"WebSites", "Maker", Rule::TextOr};
inline constexpr Key WebSiteResearch{"WebSites", "Research", Rule::TextOr, {}, "www.multexinvestor.com"};
inline constexpr Key WebSiteAssociation{"WebSites", "Association", Rule::TextOr};
inline constexpr Key WebSitePortal{"WebSites", "Portal", Rule::TextOr, {}, "finance.yahoo.com"};
inline constexpr Key WebSiteStatements{"WebSites", "Statements", Rule::TextOr};
inline constexpr Key WebSiteNewsAgency{"WebSites", "NewsAgency", Rule::TextOr};
inline constexpr Key WebSitePersonalFinance{"WebSites", "PersonalFinance", Rule::TextOr, {}, "www.quicken.com"};

inline constexpr Key ShowInstruction{"Startup", "ShowInstruction", Rule::IsNot, {}, "False"};
inline constexpr Key ShowWiz{"Startup", "ShowWiz", Rule::IsNot, {}, "False"};
// True for advanced mode, written "ADVANCED" or "NOVICE".
inline constexpr Key UserMode{"Setup", "UserMode", Rule::Is, {}, "ADVANCED"};

inline constexpr Key CompBondRate{"Global", "CompBondRate", Rule::LeadingNumber, 5.4};
inline constexpr Key UserEnteredCompBondRate{"Global", "UserEnteredCompBondRate", Rule::Is, {}, "True"};
inline constexpr Key UserCompBondRate{"Global", "UserCompBondRate", Rule::Number};
inline constexpr Key WebVersion{"Updates", "WebVersion"};
inline constexpr Key UseLocal{"Data", "uselocal", Rule::IsAnyCase, {}, "TRUE"};
inline constexpr Key TestingHtml{"TESTING", "HTML", Rule::IsAnyCase, {}, "TRUE"};

// The data service's status file, fetched once a run (see clsWebResourceMgr).
inline constexpr const char *StatusFile = "qninfo.ini";
inline constexpr Key StatusBondRate{"Data", "Bond_Rate", Rule::Text, {}, nullptr, StatusFile};
inline constexpr Key StatusVersion{"Version", "exe", Rule::Text, {}, nullptr, StatusFile};

// Where the data service lives and the feed's account (see ServiceConfig),
// each value also given by an environment variable.
inline constexpr const char *ServiceFile = "service.ini";
inline constexpr Key ServiceDataHost{"Hosts", "DataService", Rule::Text, {}, nullptr, ServiceFile};
inline constexpr Key ServiceFeedHost{"Hosts", "DataFeed", Rule::Text, {}, nullptr, ServiceFile};
inline constexpr Key ServiceQuoteHost{"Hosts", "PriceQuote", Rule::Text, {}, nullptr, ServiceFile};
inline constexpr Key ServiceFeedUser{"Feed", "User", Rule::Text, {}, nullptr, ServiceFile};
inline constexpr Key ServiceFeedPassword{"Feed", "Password", Rule::Text, {}, nullptr, ServiceFile};

// The user's proxy (see ProxyInfo); the program never writes this file.
inline constexpr const char *ProxyFile = "HTTPCtrl.ini";
inline constexpr Key ProxyServer{"Proxy Info", "Server", Rule::Text, {}, nullptr, ProxyFile};
inline constexpr Key ProxyPort{"Proxy Info", "Port", Rule::Text, {}, nullptr, ProxyFile};
inline constexpr Key ProxyLogin{"Proxy Info", "Login", Rule::Text, {}, nullptr, ProxyFile};
inline constexpr Key ProxyPassword{"Proxy Info", "Password", Rule::Text, {}, nullptr, ProxyFile};

// The finder database update's announcement (see clsUpdateCompDB).
inline constexpr const char *FinderUpdateFile = "Company.ini";
inline constexpr Key FinderVersion{"CompanyDB", "Version", Rule::Text, {}, nullptr, FinderUpdateFile};

// The value as stored, "Empty" when absent.
QString text(const Key &key);
// Present when the read gives anything but "Empty".
bool present(const Key &key);
// TextOr rows: the value, else the row's word.
QString textOr(const Key &key);
// Number and LeadingNumber rows: the value, else the row's fallback (none for
// the window places, which have no default).
std::optional<double> number(const Key &key);
// Is, IsAnyCase and IsNot rows.
bool flag(const Key &key);
// False when the value was refused or the file not written.
bool write(const Key &key, const QString &value);

} // namespace SettingsKeys
