/*
 * Scripted host lookups: ScriptedLookup records each asked host in a shared LookupScript and
 * answers from it after 5 ms, or never when the answer says so. abort replaces the context object,
 * and destroying the old one cancels its pending replies.
 */
#pragma once

#include "HostLookup.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <memory>

// Host names the test answers for; nothing reaches a real resolver.
struct LookupScript {
    struct Answer {
        bool ok = false;
        QString address;
        bool never = false;
    };
    QHash<QString, Answer> answers;
    QStringList asked;
};

class ScriptedLookup : public HostLookup
{
  public:
    explicit ScriptedLookup(std::shared_ptr<LookupScript> script) : m_script(std::move(script)) {}

    void lookUp(const QString &host, Done done) override
    {
        m_script->asked << host;
        // An unscripted host gets the default Answer, which reports not found.
        const LookupScript::Answer a = m_script->answers.value(host);
        if (!a.never)
            QTimer::singleShot(5, m_context.get(), [done, a] { done(a.ok, a.address); });
    }
    void abort() override { m_context = std::make_unique<QObject>(); }

  private:
    std::shared_ptr<LookupScript> m_script;
    std::unique_ptr<QObject> m_context = std::make_unique<QObject>();
};

const LookupScript::Answer kFound{true, QStringLiteral("127.0.0.1"), false};
const LookupScript::Answer kNotFound{false, QString(), false};
const LookupScript::Answer kHangs{false, QString(), true};
