#pragma once

#include "ScriptValue.h"

#include <QHash>
#include <QString>
#include <memory>

namespace ScriptAst
{
struct ClassDef;
}

// An instance of a script class: its class and the values of its fields.
class ScriptObject
{
  public:
    explicit ScriptObject(std::shared_ptr<const ScriptAst::ClassDef> cls) : m_class(std::move(cls)) {}

    const ScriptAst::ClassDef &classDef() const { return *m_class; }
    QHash<QString, ScriptValue> fields;

  private:
    std::shared_ptr<const ScriptAst::ClassDef> m_class;
};
