#pragma once

#include "ScriptEngine.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

// Turns a page template into a static page. Each script element of the
// template runs in the script engine: an element whose body holds
// "document.write" is replaced by the text of the expression after it, any
// other body is added as code and leaves nothing; an SRC="key" in the opening
// tag adds that template's text as code first. The engine is reset for every
// page, so one page's code never reaches the next. A page whose template and
// sources read the same as at its last rendering is not run again.
class clsParcePage
{
  public:
    // The text of a template key; throws ScriptError when the key has none.
    using TemplateSource = std::function<QString(const QString &key)>;

    // Templates come from getTemplateText unless another source is given.
    explicit clsParcePage(TemplateSource source = {}, ScriptLimits limits = {});

    // Writes the page of a key into companyviews: summary.html for exactly
    // "SUMMARY", temp.html for any other key. A page that fails to render is
    // written empty and the reason logged; nothing is reported to the caller.
    void loadPage(const QString &key);
    // The rendered text of a key's template; throws ScriptError.
    QString renderPage(const QString &key);

    // The template of a key in any letter case: the pages carried with the
    // program, and COMPANY.TXT, the view-data script of the companyviews folder.
    static QString getTemplateText(const QString &key);

  private:
    // The text of a template key or source, noted for the page being rendered.
    QString source(const QString &key);
    QString expandScripts(const QString &templateText, const QString &key);
    QString runScriptBlock(const QString &body, const QString &key, int line);
    void loadScriptSource(const QString &tag, const QString &key, int line);

    ScriptEngine scriptEngine;
    TemplateSource m_source;
    // By page key: the texts the last rendering read, in order, and its page.
    struct Rendered {
        QList<QPair<QString, QString>> sources;
        QString page;
    };
    QHash<QString, Rendered> m_rendered;
    QList<QPair<QString, QString>> *m_reading = nullptr;
};
